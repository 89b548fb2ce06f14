/*
 * Runs the seven-day gift calendar: it reads the days from content, builds the popup and the hub
 * widget, and pays out the waiting day. The state lives in two profile numbers, the offered day
 * and the claimed day, both counted from 0 with -1 for none; a gift waits while claimed is below
 * offered. DailyTimer moves the offered day at midnight and raises its reset event, on which the
 * calendar and the widget redraw. A claim pays, moves the claimed day up, raises DailyGiftUpdate
 * for the widget and saves.
 */
#include "rewards/DailyGift.h"

#include <algorithm>
#include <array>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "hub/map/MapController.h"
#include "hub/music/SongsManager.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "player/ContentCatalogue.h"
#include "player/CurrencyUpdate.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "rewards/DailyTimer.h"
#include "rewards/RewardCounters.h"
#include "services/Analytics.h"
#include "services/HapticController.h"
#include "ui/CoinController1.h"
#include "ui/UIAttractor.h"
#include "ui/UiBuild.h"
#include "wardrobe/decoration/DecorationController.h"

namespace Nilo {

using namespace engine;
using Enums::Currency;

namespace {

using RewardCounters::kInk;
constexpr const char* kDaySong = "16b092cf-e2ba-4fc6-bf22-f5fc8b15db57";

// Both readers give -1 without a profile, so claimed equals offered and nothing counts as waiting.
int Offered() {
    return App::m_PlayerProfile ? App::m_PlayerProfile->_DailyGiftIndex : -1;
}
int Claimed() {
    return App::m_PlayerProfile ? App::m_PlayerProfile->_DailyGiftClaimed : -1;
}

// Asking for the remaining time can itself roll the calendar over: past the stored midnight,
// DailyTimer may move the day on and raises the reset event, so a Refresh can run inside this
// call.
std::string Countdown() {
    return DailyTimer::FormatDurationAsHoursMinutesSeconds(DailyTimer::TimeRemainingUntilMidnight());
}

// Takes the argument by value so that it can be moved into the one-element array of arguments.
void SetKey(Text& text, std::string_view key, std::string arg) {
    const std::array<std::string, 1> args{std::move(arg)};
    LocalizationExtensions::SetLocalizedText(text, key, args);
}

}  // namespace

// The order is the calendar: element 0 is day 1, and the claim uses the profile's day as the
// index. The third day holds the song and no currencies; the second and fifth hold their check
// mark back for half a second after the claim.
std::vector<DailyGiftDay> BuiltInDailyGifts() {
    return {{{{Currency::TICKETS, 1}}, "", 0},
            {{{Currency::GOLD_NOTES, 150}, {Currency::CLOVER, 150}}, "", 0.5f},
            {{}, kDaySong, 0},
            {{{Currency::PENCIL, 1}, {Currency::PAINTBRUSH, 1}}, "", 0},
            {{{Currency::GOLD_NOTES, 100}, {Currency::CLOVER, 100}}, "", 0.5f},
            {{{Currency::PENCIL, 1}, {Currency::PAINTBRUSH, 1}, {Currency::CLOVER, 25}}, "", 0},
            {{{Currency::TICKETS, 10}}, "", 0}};
}

// Whatever it returns holds seven days, which lets the callers index it by day. The file is taken
// whole or not at all: one bad entry throws away the days already read, so file days and built-in
// days never mix.
std::vector<DailyGiftDay> LoadDailyGifts() {
    const auto path = Assets::Path("content/daily_gifts.json");
    auto text = Files::ReadAll(path);
    if (!text) {
        Log::Error("Daily gift: '" + path.string() + "' is missing; the built-in gifts are used");
        return BuiltInDailyGifts();
    }
    // A parse error, a wrong count and a bad entry all become exceptions, so that one catch gives
    // them the same fallback.
    try {
        auto parsed = Json::Parse(*text);
        if (!parsed.ok()) throw std::runtime_error(parsed.error);
        const JsonValue& list = parsed.value.at("days");
        if (!list.is_array() || list.size() != 7) throw std::runtime_error("seven days expected");
        std::vector<DailyGiftDay> days;
        for (const JsonValue& item : list) {
            DailyGiftDay day;
            // Both fields may be absent: without a delay the check pops at once, and an empty song
            // marks a day of currencies.
            day.checkDelay = item.value("check_delay", 0.0f);
            day.song = item.value("song", std::string());
            for (const JsonValue& entry : item.value("entries", JsonValue::array())) {
                auto currency = EnumNames<Currency>::Parse(entry.at("currency").get<std::string>());
                const int quantity = entry.at("quantity").get<int>();
                // A zero or negative quantity is refused as well, so the claim can rely on amounts
                // of 1 or more.
                if (!currency || quantity <= 0) throw std::runtime_error("a bad gift entry");
                day.entries.push_back({*currency, quantity});
            }
            // Currencies and a song may share a day; only a day with neither is refused.
            if (day.entries.empty() && day.song.empty()) throw std::runtime_error("a day without a gift");
            days.push_back(std::move(day));
        }
        return days;
    } catch (const std::exception& e) {
        Log::Error("Daily gift: '" + path.string() + "' cannot be read (" + e.what() +
                   "); the built-in gifts are used");
        return BuiltInDailyGifts();
    }
}

// ---- the calendar ----

void DailyGift::Awake() {
    // These days serve the claim, while Build loads them separately to draw the tiles. Both have
    // to see the same list, since the start points in _Starts are matched to the entries by index.
    days_ = LoadDailyGifts();
    if (_Claim) _Claim->onClick.AddListener(*this, [this] { Claim(); });
}

void DailyGift::OnEnable() {
    midnight_ = DailyTimer::OnMidnightReset.Subscribe([this] { Refresh(); });
    // Redrawn at once, because a midnight may have passed while the calendar was off and not
    // subscribed.
    Refresh();
}

void DailyGift::OnDisable() {
    midnight_.Reset();
    // The wiggle has no end of its own, so it stops with the calendar; the Refresh on the next
    // enable starts it again if a gift still waits.
    wiggle_.Kill();
}

// Redraws from the profile, whatever was shown before. Example: offered 3 and claimed 2 give
// checks on days 1 to 3, a wiggling tile for day 4 and the claim button; once both are 3, the
// countdown takes the button's place.
void DailyGift::Refresh() {
    // Clamped first, so that both numbers read below lie between -1 and 6 and claimed is not above
    // offered.
    DailyTimer::ClampCalendar();
    const int offered = Offered(), claimed = Claimed();
    // The counters share one panel, reached here through the first of them; it stays hidden until
    // a claim brings it out.
    if (!_Currencies.empty() && _Currencies[0]) _Currencies[0]->gameObject()->parent()->SetActive(false);
    for (std::size_t i = 0; i < _Checks.size(); ++i)
        if (_Checks[i]) {
            _Checks[i]->SetActive(static_cast<int>(i) <= offered && static_cast<int>(i) <= claimed);
            // PopCheck shrinks a check before growing it, so a redraw puts the scale back to full.
            _Checks[i]->transform.localScale = {1, 1, 1};
        }
    // Killed before the angles are reset; a running tween would turn its tile away from 0 again.
    wiggle_.Kill();
    for (auto& top : _Tops)
        if (top && top->gameObject()->parent()) top->gameObject()->parent()->transform.localEulerZ = 0;
    // The claim button and the countdown sit at the same place in the frame, so one gives way to
    // the other. The close button goes with the countdown.
    const bool waiting = claimed < offered;
    if (_Claim) _Claim->gameObject()->SetActive(waiting);
    if (_TimeRemaining) _TimeRemaining->gameObject()->SetActive(!waiting);
    if (_Close) _Close->SetActive(!waiting);
    if (waiting && offered >= 0 && offered < static_cast<int>(_Tops.size()) && _Tops[offered]) {
        Transform& tile = _Tops[offered]->gameObject()->parent()->transform;
        // Starting at one end of the swing makes the yoyo run evenly between -1.5 and 1.5 degrees,
        // half a second each way.
        tile.localEulerZ = -1.5f;
        wiggle_ = DOLocalRotate(tile, 1.5f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }
    // After the clamp, above 5 means 6, the last day. The label then carries the closing message,
    // which Update leaves alone.
    if (claimed > 5 && _TimeRemaining) {
        _TimeRemaining->gameObject()->SetActive(true);
        LocalizationExtensions::SetLocalizedText(*_TimeRemaining, "daily_gift_all_collected");
    }
}

void DailyGift::Update() {
    if (!_TimeRemaining || !_TimeRemaining->gameObject()->activeSelf()) return;
    const int claimed = Claimed();
    // Returning before the text is touched keeps the message that Refresh wrote after the last
    // day.
    if (claimed >= DailyTimer::LastGiftIndex) return;
    const std::string t = Countdown();
    // After a first claim the time is joined to the end of a localized phrase; before it, the time
    // goes into the localized text as an argument.
    if (claimed >= 0)
        _TimeRemaining->SetText(LocalizationExtensions::GetLocalizedText("daily_gift_next_available") + " " +
                                t + " </color>");
    else
        SetKey(*_TimeRemaining, "daily_gift_come_back", t);
}

// Pays the waiting day. The song is looked up before anything is paid or recorded, so a failed
// lookup leaves the day claimable with nothing given twice. The claimed day moves up before the
// events go out, because the hub widget reads it on DailyGiftUpdate, and one save afterwards takes
// in the balances and the day together.
void DailyGift::Claim() {
    if (!App::m_PlayerProfile || !DailyTimer::GiftWaiting()) return;
    auto& profile = *App::m_PlayerProfile;
    // GiftWaiting has clamped the calendar and found claimed below offered, so this lies between 0
    // and 6 and fits days_.
    const int day = profile._DailyGiftIndex;
    // Clears the counters of an earlier claim; those this day pays into are switched on again in
    // the loop.
    for (auto& counter : _Currencies)
        if (counter) counter->gameObject()->SetActive(false);
    const DailyGiftDay& gift = days_[static_cast<std::size_t>(day)];

    if (!gift.song.empty()) {
        auto songs = SongsManager::Instance();
        auto song = songs ? songs->GetSongById(gift.song) : nullptr;
        if (!song) {
            Log::Error("Daily gift: the song " + gift.song + " of day " + std::to_string(day + 1) +
                       " is not in the catalogue; the day stays waiting");
            return;
        }
        auto registry = ReferenceHolder::Instance();
        if (registry) {
            registry->CloseAllFullscreen();
            registry->ShowNewSong(*song, true, true);
        }
    }
    auto coins = WordConnect::CoinController1::Instance();
    for (std::size_t i = 0; i < gift.entries.size(); ++i) {
        const auto& entry = gift.entries[i];
        // The balance is read on both sides of the payment, so each fly-in counts between real
        // balances even if two entries share a currency. Example: 150 clover on top of 40 counts
        // from 40 to 190.
        const int before = EconomyFunctionsLocal::GetCurrency(entry.currency);
        EconomyFunctionsLocal::IncrementPlayerCurrency(entry.currency, entry.quantity, false);
        const int after = EconomyFunctionsLocal::GetCurrency(entry.currency);
        const auto c = static_cast<std::size_t>(entry.currency);
        // An entry without a counter or a start point is still paid; it merely has no fly-in.
        UIAttractor* target = c < _Currencies.size() ? _Currencies[c].get() : nullptr;
        RectTransform* from = static_cast<std::size_t>(day) < _Starts.size() && i < _Starts[day].size()
                                  ? _Starts[day][i].get()
                                  : nullptr;
        if (target) {
            target->gameObject()->SetActive(true);
            target->gameObject()->parent()->SetActive(true);
            if (target->_CoinText) WordConnect::CoinController1::SetCoinsText(before, *target->_CoinText);
        }
        // At most 10 pieces fly: 1 ticket sends 1, 150 clover send 10. The before and after values
        // still carry the full amount.
        if (coins && target && from)
            coins->ShowAnimation(from, target, before, after, std::min(entry.quantity, 10), 80, 5100);
    }
    // The fly-ins land on the calendar's own counters; the top bar shows the new balances at once.
    if (!gift.entries.empty()) CurrencyUpdate::RefreshAll();
    // The last day gives a decoration on top of its own entries.
    if (day == DailyTimer::LastGiftIndex) GiveDecoration();
    if (HapticController::inst) HapticController::inst->HeavyImpact();
    profile._DailyGiftClaimed = day;
    Services::Analytics::Analytics::LogEventWithParams("claim_daily_gift", {{"day_claimed", day + 1}});
    // The pop is display only. The claimed day is already recorded, so a later Refresh draws the
    // check even if this routine never reached it.
    StartRoutine(PopCheck(day, gift.checkDelay));
    // The view after the claim is set piece by piece, not through Refresh, which would hide the
    // counters' panel under the flying gifts and show the check before its pop.
    if (_Claim) _Claim->gameObject()->SetActive(false);
    if (_TimeRemaining) _TimeRemaining->gameObject()->SetActive(true);
    wiggle_.Kill();
    MapController::CheckBadges.Raise();
    DailyGiftBox::DailyGiftUpdate.Raise();
    if (_Close) _Close->SetActive(true);
    App::SaveAllData(true, false);
    if (!gift.song.empty()) {
        // The song's own popup comes next: the calendar goes, backdrop and all, to make way for it.
        if (auto* popup = GetComponentInParent<DailyGiftAnimation>())
            popup->Close();
        else
            gameObject()->SetActive(false);
    }
}

// The catalogue is loaded for this one use, as no other day needs it. When no variation is
// granted, the last day ends with its entries alone.
void DailyGift::GiveDecoration() {
    const ContentCatalogue catalogue = ContentCatalogue::Load(Assets::Path("content"));
    const auto variation = DecorationController::GrantDailyGiftVariation(catalogue.decorations);
    if (!variation) return;
    Log::Info("Daily gift: the decoration " + variation->guid + " is the last day's present");
    if (auto registry = ReferenceHolder::Instance()) registry->ShowNewItem(*variation, "");
}

// A delay of 0 skips the wait. The check is looked up after the wait, so one that has gone in the
// meantime ends the routine quietly.
Routine DailyGift::PopCheck(int day, float delay) {
    if (delay > 0) co_await WaitSeconds(delay);
    if (day < 0 || day >= static_cast<int>(_Checks.size()) || !_Checks[day]) co_return;
    GameObject* check = _Checks[day].get();
    check->SetActive(true);
    check->transform.localScale = {0.67f, 0.67f, 1};
    // Grows from two thirds to full size; OutBack carries it slightly past 1 before it settles.
    DOScale(check->transform, 1.0f, 0.5f).SetEase(Ease::OutBack);
}

// ---- the popup ----

void DailyGiftAnimation::Open() {
    // shown_ tells a first opening from a repeated one: an object that is merely active has not
    // been opened yet and must still go through PopupAnimation::Open. A calendar that is closing
    // may be opened again.
    if (shown_ && _ObjToDeactivate && _ObjToDeactivate->activeSelf() && !closing()) return;
    shown_ = true;
    PopupAnimation::Open();
}

// Creates the tree and hands its pieces to the components that drive it. The lists are filled in
// day order and in currency order, since DailyGift indexes them that way, and the lookups by name
// depend on the exact names given to the children here.
GameObject* DailyGiftAnimation::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Fill(parent, "DailyGift")->gameObject();
    Image* fade = Cover(root, "Fade", Color{0.18f, 0.13f, 0.25f, 0});
    fade->gameObject()->AddComponent<Button>()->SetEnabled(false);
    GameObject* frame = Picture(root, "Frame", "ui/popup_frame", {0, GotoY}, {1600, 900})->gameObject();
    Label(frame, "Title", "", 72, {0, 330}, {1200, 110});
    Localize(frame->Find("Title")->GetComponent<Text>(), "daily_gift_title");

    auto* content = frame->AddComponent<DailyGift>();
    const std::vector<DailyGiftDay> days = LoadDailyGifts();
    auto registry = ReferenceHolder::Instance();
    for (int d = 0; d < 7; ++d) {
        // Seven tiles 200 apart around the middle: day 1 at -600, day 4 at 0, day 7 at 600. At 180
        // wide they leave 20 between neighbours.
        const float x = -600.0f + 200.0f * static_cast<float>(d);
        GameObject* tile = Rect(frame, "Day" + std::to_string(d + 1), {x, 60}, {180, 300})->gameObject();
        Picture(tile, "Plate", "ui/game_card", {0, 0}, {180, 300});
        Text* label = Label(tile, "Label", "", 36, {0, 115}, {170, 50});
        SetKey(*label, "daily_gift_day", std::to_string(d + 1));
        Image* top = Picture(tile, "Top", "ui/giftbox", {0, 20}, {120, 120});
        // The picture must stay a direct child of the tile, because Refresh turns the picture's
        // parent to make the whole tile wiggle.
        content->_Tops.emplace_back(top);
        std::vector<Ref<RectTransform>> starts;
        const auto& day = days[static_cast<std::size_t>(d)];
        for (std::size_t i = 0; i < day.entries.size(); ++i) {
            const auto c = static_cast<std::size_t>(day.entries[i].currency);
            // Without a registry or a matching icon the name is empty, but the picture is still
            // made, so the start points keep matching the entries by index.
            const std::string icon =
                registry && c < registry->_NoteIcons.size() ? registry->_NoteIcons[c] : "";
            // Icons stand 50 apart, centred on the tile: one at 0, two at -25 and 25, three at
            // -50, 0 and 50. Inside the loop the size is at least 1, so the subtraction cannot
            // wrap.
            const float ix =
                -50.0f * static_cast<float>(day.entries.size() - 1) / 2 + 50.0f * static_cast<float>(i);
            Image* small = Picture(tile, "Gift" + std::to_string(i), icon, {ix, -70}, {48, 48});
            starts.emplace_back(RectTransform::Of(small->gameObject()));
        }
        if (!day.song.empty())
            Picture(tile, "Song", registry ? registry->_CassetteIcon : "", {0, -70}, {70, 50});
        // Added for each day, with an empty list for a day without currencies, so that the index
        // stays equal to the day.
        content->_Starts.push_back(std::move(starts));
        GameObject* check = Picture(tile, "Check", "ui/check", {0, 20}, {130, 130})->gameObject();
        check->SetActive(false);
        content->_Checks.emplace_back(check);
    }
    PushButton(frame, "Claim", "ui/button_green", {0, -270}, {440, 130}, " ");
    Localize(frame->Find("Claim/Text")->GetComponent<Text>(), "generic_claim");
    Text* countdown = Label(frame, "TimeRemaining", "", 44, {0, -270}, {1300, 70});
    countdown->SetColor(kInk);
    PushButton(frame, "Close", "ui/button_close", {760, 400}, {110, 110});

    GameObject* counters = Rect(frame, "Counters", {0, 470}, {1400, 100})->gameObject();
    // The order has to follow the Currency values, because Claim picks a counter by the number of
    // its currency. The six stand 250 apart, from -625 to 625.
    const std::array<const char*, 6> names{"Silver", "Gold", "Clover", "Pencil", "Paintbrush", "Ticket"};
    for (std::size_t c = 0; c < names.size(); ++c) {
        const std::string icon = registry && c < registry->_NoteIcons.size() ? registry->_NoteIcons[c] : "";
        UIAttractor* attractor = RewardCounters::FlyInCounter(
            counters, names[c], icon, {-625.0f + 250.0f * static_cast<float>(c), 0}, {240, 90});
        attractor->gameObject()->SetActive(false);
        content->_Currencies.emplace_back(attractor);
    }
    // The panel is hidden as well as each counter, so a claim has to switch on both before a
    // counter shows.
    counters->SetActive(false);
    content->_Claim = Bind<Button>(*root, "Frame/Claim");
    content->_TimeRemaining = countdown;
    content->_Close = frame->Find("Close");

    auto* popup = root->AddComponent<DailyGiftAnimation>();
    popup->_Destroy = true;
    popup->y = GotoY;
    popup->_ObjToDeactivate = root;
    popup->_Fade = fade;
    popup->_Banner = RectTransform::Of(frame);
    // The listener holds a Ref and tests it on the tap, so it does nothing once the popup is gone.
    frame->Find("Close")->GetComponent<Button>()->onClick.AddListener(*popup,
                                                                      [p = Ref<DailyGiftAnimation>(popup)] {
                                                                          if (p) p->Close();
                                                                      });
    root->SetActive(false);
    return root;
}

// ---- the hub widget ----

void DailyGiftBox::OpenCalendar() {
    auto registry = ReferenceHolder::Instance();
    if (registry && registry->_DailyGiftAnimation)
        registry->OpenPopupByPrefab(registry->_DailyGiftAnimation, true, 0.8f, -1);
}

void DailyGiftBox::Awake() {
    if (_ClaimBtn) _ClaimBtn->onClick.AddListener(*this, [] { OpenCalendar(); });
    if (_ViewBtn) _ViewBtn->onClick.AddListener(*this, [] { OpenCalendar(); });
}

// Two events change the widget: midnight, which may offer a new day, and a claim made in the
// calendar.
void DailyGiftBox::OnEnable() {
    midnight_ = DailyTimer::OnMidnightReset.Subscribe([this] { Refresh(); });
    update_ = DailyGiftUpdate.Subscribe([this] { Refresh(); });
    Refresh();
}

void DailyGiftBox::OnDisable() {
    midnight_.Reset();
    update_.Reset();
}

// GiftWaiting clamps the calendar first, so the claimed day read below is in range. Once day 6 is
// claimed, the buttons set above are overruled and the widget goes altogether; no later midnight
// offers another day.
void DailyGiftBox::Refresh() {
    const bool waiting = DailyTimer::GiftWaiting();
    if (_ClaimBtn) _ClaimBtn->gameObject()->SetActive(waiting);
    if (_ViewBtn) _ViewBtn->gameObject()->SetActive(!waiting);
    if (Claimed() >= DailyTimer::LastGiftIndex) {
        if (_ClaimBtn) _ClaimBtn->gameObject()->SetActive(false);
        if (_ViewBtn) _ViewBtn->gameObject()->SetActive(false);
        if (_Icon) _Icon->SetActive(false);
        if (_TimeRemaining) _TimeRemaining->gameObject()->SetActive(false);
        if (_TimePlate) _TimePlate->SetActive(false);
        if (_ClaimedAll) _ClaimedAll->SetActive(true);
        gameObject()->SetActive(false);
    }
}

// Keeps the label in step with the buttons. While the claim button shows, the label says the gift
// is ready and the countdown is not asked, so no rollover starts from here.
void DailyGiftBox::Update() {
    if (!_TimeRemaining || !_TimeRemaining->gameObject()->activeSelf()) return;
    const int claimed = Claimed();
    const bool claimShown = _ClaimBtn && _ClaimBtn->gameObject()->activeSelf();
    if (claimShown) {
        LocalizationExtensions::SetLocalizedText(*_TimeRemaining, "daily_gift_is_ready");
        return;
    }
    if (claimed >= DailyTimer::LastGiftIndex) return;
    const std::string t = Countdown();
    // A claimed day of -1 means that no gift has been taken yet, which has a text of its own.
    SetKey(*_TimeRemaining, claimed < 0 ? "daily_first_gift_time" : "daily_gift_ready_in_time", t);
    // A countdown that passed midnight has rolled the clock over: the claim may now be offered.
    if (DailyTimer::GiftWaiting()) Refresh();
}

// Both buttons start out active, one over the other; the Refresh on enable leaves just the one
// that fits the calendar.
GameObject* DailyGiftBox::Build(GameObject* parent, Vec2 at) {
    using namespace UiBuild;
    GameObject* root = Rect(parent, "DailyGiftBox", at, {260, 260})->gameObject();
    GameObject* icon = Picture(root, "Icon", "ui/giftbox", {0, 30}, {170, 170})->gameObject();
    Button* claim = PushButton(root, "Claim", "ui/button_green", {0, -40}, {240, 80}, " ");
    Localize(root->Find("Claim/Text")->GetComponent<Text>(), "generic_claim");
    Button* view = PushButton(root, "View", "ui/button_round", {0, 30}, {200, 200});
    view->GetComponent<Image>()->SetColor(Color{1, 1, 1, 0});  // taps on the box, unseen
    GameObject* plate = Picture(root, "TimePlate", "ui/currency_pill", {0, -110}, {380, 64})->gameObject();
    Text* time = Label(plate, "TimeRemaining", "", 30, {0, 0}, {370, 50});
    time->SetColor(kInk);
    ShrinkToFit(time, 12, 16);
    GameObject* all = Picture(root, "ClaimedAll", "ui/check", {0, 30}, {120, 120})->gameObject();
    all->SetActive(false);
    auto* box = root->AddComponent<DailyGiftBox>();
    box->_ClaimBtn = claim;
    box->_ViewBtn = view;
    box->_TimeRemaining = time;
    box->_TimePlate = plate;
    box->_Icon = icon;
    box->_ClaimedAll = all;
    return root;
}

}  // namespace Nilo
