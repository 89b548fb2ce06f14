/*
 * Shows a won prize and hands it over. Open pays the currencies, records the songs and saves,
 * leaving two lists of steps for later: the fly-ins, and the song popups with a further save.
 * Collect queues the first list, then either queues the second at once or lets Close do so after a
 * delay. Both ways end in FadeOut, which refreshes the balances, fades the screen and destroys it.
 * As the prize is paid before the claim button shows, the button starts the display and not the
 * payment.
 */
#include "rewards/GachaWin.h"

#include <algorithm>
#include <string>
#include <variant>

#include "app/App.h"
#include "app/CoroutineRunner.h"
#include "app/ReferenceHolder.h"
#include "app/UIActivator.h"
#include "app/UIController.h"
#include "hub/music/MusicController.h"
#include "hub/music/SongsManager.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Log.h"
#include "player/CurrencyUpdate.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "rewards/GachaReward.h"
#include "rewards/RewardCounters.h"
#include "ui/ButtonClickSound.h"
#include "ui/CoinController1.h"
#include "ui/UIAttractor.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;
using Enums::Currency;

namespace {

// The most pieces one fly-in sends, however large the amount.
constexpr int kFlyInMost = 20;
constexpr float kFlyInSize = 80;
constexpr int kFlyInLayer = 5100;

// The step is moved from, so the callers clear their lists after queueing.
void Queue(std::function<void()> step) {
    if (CoroutineRunner::instance)
        CoroutineRunner::instance->AddQueue(std::move(step), true);
    else
        step();  // no runner: at once rather than never
}

// The prize is the player's now: owned songs, the box no longer pending, both saved together.
void KeepPrize(const Structs::Prize& prize) {
    const auto& profile = App::m_PlayerProfile;
    if (!profile) return;
    auto songs = SongsManager::Instance();
    for (const auto& kind : prize.type)
        if (const auto* song = std::get_if<Enums::Songs>(&kind)) {
            const std::string id(Enums::GetGuidFromSong(*song));
            if (!songs || !songs->GetSongById(id)) continue;  // paid as gold notes instead
            // Winning a song that is already owned adds no second entry.
            if (std::find(profile->_SongsOwned.begin(), profile->_SongsOwned.end(), id) ==
                profile->_SongsOwned.end())
                profile->_SongsOwned.push_back(id);
        }
    profile->_LuckyBox.Pending = false;
    App::SaveAllData(true, false);
}

// Icons are listed by currency value. A missing registry or a value past the list gives an empty
// name.
std::string NoteIcon(Currency currency) {
    auto registry = ReferenceHolder::Instance();
    const auto index = static_cast<std::size_t>(currency);
    return registry && index < registry->_NoteIcons.size() ? registry->_NoteIcons[index] : std::string();
}

}  // namespace

// Copies the hidden template into the row container; the copy starts as inactive as the template,
// so it is switched on. The result is the icon's rectangle, from which the gift flies, or the
// row's own if there is no icon. Null means no row was made: the fly-in is then skipped, but the
// payment stands.
RectTransform* GachaWin::CreateReward(std::string_view sprite, int amount) {
    if (!_RewardTemplate || !RewardContainer) return nullptr;
    GameObject* row = Instantiate(_RewardTemplate->gameObject(), RewardContainer.get());
    row->SetActive(true);
    auto* reward = row->GetComponent<GachaReward>();
    reward->Set(sprite, amount);
    return reward->_Icon ? reward->_Icon->rectTransform() : RectTransform::Of(row);
}

// Goes through the prize entry by entry, paying at once and storing the matching animation for the
// claim. A prize that is just a song leaves early and never shows the claim button.
void GachaWin::Open(const Structs::Prize& prize) {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::Won);
    claimList_.clear();
    bool granted = false;
    for (std::size_t i = 0; i < prize.type.size(); ++i) {
        // A missing quantity counts as 0, which drops a currency entry; a song does not look at
        // its quantity.
        const int quantity = i < prize.quantity.size() ? prize.quantity[i] : 0;
        if (const auto* song = std::get_if<Enums::Songs>(&prize.type[i])) {
            auto songs = SongsManager::Instance();
            auto record = songs ? songs->GetSongById(Enums::GetGuidFromSong(*song)) : nullptr;
            if (!record) {
                // The roll pays a song without a record as gold notes; a scripted one does the same.
                Log::Warning("Prize won: the song " + EnumNames<Enums::Songs>::ToName(*song) +
                             " has no record; 50 gold notes instead");
                const int before = EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
                EconomyFunctionsLocal::IncrementPlayerCurrency(Currency::GOLD_NOTES, 50, false);
                granted = true;
                RectTransform* icon = CreateReward(NoteIcon(Currency::GOLD_NOTES), 50);
                // Refs are stored because the step runs later, when the row or the counter may be
                // gone; it then does nothing.
                Ref<RectTransform> from(icon);
                const std::size_t gold = static_cast<std::size_t>(Currency::GOLD_NOTES);
                Ref<GameObject> counter = gold < _Currencies.size() ? _Currencies[gold] : Ref<GameObject>();
                const int after = EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
                claimList_.push_back([from, counter, before, after] {
                    auto flyIn = WordConnect::CoinController1::Instance();
                    if (flyIn && from && counter)
                        flyIn->ShowAnimation(from.get(), counter->GetComponent<UIAttractor>(), before, after,
                                             20, kFlyInSize, kFlyInLayer);
                });
                // Marks the counter as used. Its panel is still off, so nothing shows until
                // Collect switches the panel on.
                if (counter) counter->SetActive(true);
                continue;
            }
            CreateReward(_CasetteSpr, 1);
            // The popup waits in the second list, so that it does not open over this screen while
            // the prize is still being shown.
            postCloseList_.push_back([record] {
                if (auto registry = ReferenceHolder::Instance()) registry->ShowNewSong(*record, true, true);
            });
            // The song is recorded and saved before Collect queues its popup and sends the screen
            // away without a delay.
            if (prize.IsOnlyPrizeSong()) {
                KeepPrize(prize);
                Collect(true);
                return;
            }
            continue;
        }
        const auto* currency = std::get_if<Currency>(&prize.type[i]);
        if (!currency || quantity <= 0) continue;  // blanks and empty entries show nothing
        // Reading the balance around each payment lets repeated currencies follow on. Starting
        // from 100, entries of 50 and 20 gold notes count from 100 to 150 and then from 150 to
        // 170.
        const int before = EconomyFunctionsLocal::GetCurrency(*currency);
        EconomyFunctionsLocal::IncrementPlayerCurrency(*currency, quantity, false);
        const int after = EconomyFunctionsLocal::GetCurrency(*currency);
        granted = true;
        Ref<RectTransform> from(CreateReward(NoteIcon(*currency), quantity));
        const auto index = static_cast<std::size_t>(*currency);
        Ref<GameObject> counter = index < _Currencies.size() ? _Currencies[index] : Ref<GameObject>();
        // 3 pencils send 3 pieces, 150 clover send 20.
        const int particles = std::min(quantity, kFlyInMost);
        claimList_.push_back([from, counter, before, after, particles] {
            auto flyIn = WordConnect::CoinController1::Instance();
            if (flyIn && from && counter)
                flyIn->ShowAnimation(from.get(), counter->GetComponent<UIAttractor>(), before, after,
                                     particles, kFlyInSize, kFlyInLayer);
        });
        if (counter) counter->SetActive(true);
    }
    // Saved before the claim button appears, so a game closed on this screen has already kept the
    // prize.
    KeepPrize(prize);
    // With no currency paid there is no fly-in to wait for, so the claim may close the screen
    // without the delay.
    instant_ = !granted;
    if (_Claim) _Claim->SetActive(true);
    // Added last, so it is queued after the song popups.
    postCloseList_.push_back([] { App::SaveAllData(true, false); });
    for (const auto& object : _UIObjs)
        if (object) object->SetActive(true);
}

// Hides the claim button, then queues what Open prepared. Each list is emptied as it is handed on,
// so a second call queues no step twice.
void GachaWin::Collect(bool instant) {
    if (App::m_PlayerLocalProfile) App::m_PlayerLocalProfile->firstGacha = false;
    if (_Claim) _Claim->SetActive(false);
    // A counter's own switch, set in Open, tells which currencies were paid. One of them is enough
    // to bring up the shared panel; without any it stays hidden.
    for (const auto& counter : _Currencies)
        if (counter && counter->activeSelf() && counter->parent()) counter->parent()->SetActive(true);
    for (auto& step : claimList_) Queue(std::move(step));
    claimList_.clear();
    if (instant) {
        for (auto& step : postCloseList_) Queue(std::move(step));
        postCloseList_.clear();
        FadeOut(0);
        return;
    }
    Close();
}

// The steps move into shared storage because the delayed callback may run after this object is
// destroyed and must not touch its members. The shared pointer also lets the callback move the
// steps out, which a vector captured by value in a const lambda would not allow.
void GachaWin::Close() {
    // Not bound to the screen: the songs and the save still run once it has gone.
    auto steps = std::make_shared<std::vector<std::function<void()>>>(std::move(postCloseList_));
    postCloseList_.clear();
    DOVirtual::DelayedCall(PostCloseDelay, [steps] {
        for (auto& step : *steps) Queue(std::move(step));
    });
    FadeOut(FadeDelay);
}

// The balances are refreshed as the fade is set up, before its delay has passed, and the screen is
// destroyed when the fade is over.
void GachaWin::FadeOut(float delay) {
    // The prize flew to this screen's own counters; the hub's bar shows the new balances as it
    // comes back.
    CurrencyUpdate::RefreshAll();
    auto registry = ReferenceHolder::Instance();
    // While the level-complete popup is up, the scene behind it is left as it is.
    if (registry && registry->_LevelCompletePopupObj && !registry->_LevelCompletePopupObj->activeSelf())
        if (auto controller = UIController::Instance()) controller->GotoDecroationScene();
    auto* group = GetComponent<CanvasGroup>();
    Ref<GameObject> self(gameObject());
    // Without a group there is nothing to fade, so the screen is removed after the same delay.
    if (!group) {
        Destroy(gameObject(), delay);
        return;
    }
    // The Ref is tested at the end because something else may have destroyed the screen during the
    // fade.
    DOFade(*group, 0, FadeSeconds).SetDelay(delay).OnComplete([self] {
        if (self) Destroy(self.get());
    });
}

// Creates the screen hidden, with the ribbon, the claim button and the counters each switched off,
// so that Open and Collect can bring them out in turn.
GameObject* GachaWin::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Cover(parent, "GachaWin", Color{0.42f, 0.32f, 0.74f, 0.96f})->gameObject();
    // FadeOut fades the whole screen through this one group.
    root->AddComponent<CanvasGroup>();
    Picture(root, "Glow", "ui/glow", {0, 60}, {1100, 700})->SetRaycastTarget(false);
    GameObject* title = Picture(root, "Ribbon", "ui/title_ribbon", {0, 360}, {760, 130})->gameObject();
    Localize(Label(title, "Title", "", 64, {0, 6}, {620, 100}), "gacha_win_title");
    title->SetActive(false);
    GameObject* rows = Rect(root, "Rewards", {0, 40}, {1500, 320})->gameObject();
    auto* layout = rows->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(30);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    // The rows keep their own size and are only placed. At 260 wide with 30 between them, five
    // rows take 1420 of the 1500 available.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    // The template stands outside the row container, so the layout does not reserve a place for
    // it.
    GachaReward* rowTemplate = GachaReward::Build(Rect(root, "Templates", {}, {0, 0})->gameObject());
    rowTemplate->gameObject()->SetActive(false);

    // One counter per currency, by its value, where its reward flies in; shown once claimed.
    GameObject* counters = Rect(root, "Counters", {0, 440}, {1800, 100})->gameObject();
    std::vector<Ref<GameObject>> currencies;
    const char* icons[] = {"icons/silver_note", "icons/gold_note",  "icons/clover",
                           "icons/pencil",      "icons/paintbrush", "icons/ticket"};
    // The loop index doubles as the currency value, so the icons above must keep that order and
    // Open can look a counter up by its currency. The counters stand 300 apart, from -750 to 750.
    for (int c = 0; c < 6; ++c) {
        UIAttractor* counter =
            RewardCounters::FlyInCounter(counters, EnumNames<Currency>::ToName(static_cast<Currency>(c)),
                                         icons[c], {-750.f + 300.f * static_cast<float>(c), 0}, {270, 90});
        counter->gameObject()->SetActive(false);
        currencies.emplace_back(counter->gameObject());
    }
    counters->SetActive(false);

    Button* claim = PushButton(root, "Claim", "ui/button_green", {0, -330}, {420, 130}, " ");
    claim->gameObject()->AddComponent<ButtonClickSound>();
    Localize(root->Find("Claim/Text")->GetComponent<Text>(), "generic_claim");
    claim->gameObject()->SetActive(false);

    auto* win = root->AddComponent<GachaWin>();
    win->_UIObjs = {title};
    win->_RewardTemplate = rowTemplate;
    win->RewardContainer = rows;
    win->_CasetteSpr = "ui/cassette";
    win->_Currencies = currencies;
    win->_Claim = claim->gameObject();
    // instant_ is read at the tap and not captured here, because Open sets it after this listener
    // is made.
    claim->onClick.AddListener(*win, [win = Ref<GachaWin>(win)] {
        if (win) win->Collect(win->instant_);
    });
    root->AddComponent<UIActivator>();
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
