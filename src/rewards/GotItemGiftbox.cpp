/*
 * Grants gift box prizes and presents them one opening at a time. Both forms of Open here only
 * queue an Opening; the prize form adds and saves the currencies first, so the animation works
 * from recorded amounts. Showing the object runs OnEnable, which hands the front of the queue to
 * Present. Its tween sequence calls Reveal and Opened, a tap seen by Update can jump it to the
 * end, and Collect leads through the fly-ins to Close. Deactivating the object runs OnDisable,
 * which asks for the popup again while openings remain.
 */
#include "rewards/GotItemGiftbox.h"

#include <algorithm>
#include <array>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "hub/map/MapController.h"
#include "hub/music/MusicController.h"
#include "platform/engine/Input.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Log.h"
#include "player/EconomyFunctionsLocal.h"
#include "services/Analytics.h"
#include "ui/CoinController1.h"
#include "ui/UIAttractor.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {
constexpr float kPopupBackdrop = 0.8f;
// Rows start to slide 2.25 s after Present, just before Reveal makes their container visible at
// 2.3 s.
constexpr float kRowDelay = 2.25f;
constexpr float kRowSeconds = 0.5f;
constexpr int kMaxParticles = 20;
constexpr float kParticleSize = 40;
constexpr int kParticleLayer = 5100;
constexpr float kLidDegrees = 150.17f;
// Looked up by the numeric value of Enums::Giftboxes, so the order has to follow that enum.
constexpr std::array<std::string_view, 4> kBoxTitleKeys{"ordinary_box", "", "premium_box", "mystery_box"};

void Show(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
void Show(const Ref<RectTransform>& rect, bool on) {
    if (rect) rect->gameObject()->SetActive(on);
}
void SetText(const Ref<Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}
// Adds the group on first use, so a body or root built without one can still be faded; a null rect
// gives null.
CanvasGroup* GroupOf(RectTransform* rect) {
    if (!rect) return nullptr;
    auto* group = rect->GetComponent<CanvasGroup>();
    return group ? group : rect->gameObject()->AddComponent<CanvasGroup>();
}
std::string IconOf(Enums::Currency currency) {
    auto registry = ReferenceHolder::Instance();
    // A negative value would become a huge index here and fail the size check, ending in an empty
    // name like any currency without an icon.
    const auto index = static_cast<std::size_t>(currency);
    return registry && index < registry->_NoteIcons.size() ? registry->_NoteIcons[index] : std::string{};
}
std::string KindName(const Structs::RewardKind& kind) {
    return std::visit([](auto value) { return std::string(EnumNames<decltype(value)>::ToName(value)); },
                      kind);
}
}  // namespace

std::optional<float> GotItemGiftbox::SlotX(int row, int entries) {
    // Above 5 entries there are no slots: AddRow then starts no slide and the row stays where the
    // template stands.
    if (row < 0 || row >= entries || entries < 1 || entries > 5) return std::nullopt;
    // Slots 200 apart, centred on 0; two entries sit closer.
    if (entries == 2) return row == 0 ? -100.f : 100.f;
    // With 4 entries the rows go to -300, -100, 100 and 300; with 5 they run from -400 to 400.
    return 200.f * static_cast<float>(row) - 100.f * static_cast<float>(entries - 1);
}

void GotItemGiftbox::Awake() {
    if (_CollectBtn) _CollectBtn->onClick.AddListener(*this, [this] { Collect(); });
}

void GotItemGiftbox::Open(Enums::Giftboxes box, const Structs::Prize& prize) {
    Opening opening;
    opening.box = box;
    opening.title = prize.title;
    opening.description = prize.description;
    opening.entries = static_cast<int>(prize.type.size());
    std::string label;
    for (std::size_t i = 0; i < prize.type.size(); ++i) {
        // The quantity list may be shorter than the type list; a type without a quantity counts as
        // 0, and its row then hides the number.
        const int quantity = i < prize.quantity.size() ? prize.quantity[i] : 0;
        const auto* currency = std::get_if<Enums::Currency>(&prize.type[i]);
        if (!currency) {
            Log::Info("GotItemGiftbox: the " + KindName(prize.type[i]) + " entry of \"" + prize.title +
                      "\" is not granted by a gift box and was skipped");
            continue;
        }
        // The balance is read on both sides of the grant, so the counter later runs between real
        // amounts rather than a computed sum. Two entries of one currency chain: from 100, grants
        // of 50 and 20 record 100 to 150, then 150 to 170.
        const int before = EconomyFunctionsLocal::GetCurrency(*currency);
        EconomyFunctionsLocal::IncrementPlayerCurrency(*currency, quantity, true);
        const int after = EconomyFunctionsLocal::GetCurrency(*currency);
        opening.rows.push_back({IconOf(*currency), quantity, static_cast<int>(*currency), before, after, 1});
        // Stays empty when no entry was a currency, and gift_type in the event is then empty too.
        label = "Currency";
    }

    JsonValue params = JsonValue::object();
    params["type"] = std::string(EnumNames<Enums::Giftboxes>::ToName(box));
    params["gift"] = prize.title;
    params["gift_type"] = label;
    Services::Analytics::Analytics::LogEventWithParams("open_box", std::move(params),
                                                       Services::Analytics::Analytics::OpenBoxToken());
    // Saved before the opening is queued, so the grant does not depend on the popup being shown.
    App::SaveAllData(true, false);
    pending_.push_back(std::move(opening));
    // Shown already (a second prize while the first is presented): it waits for its turn.
}

void GotItemGiftbox::Open(Enums::Giftboxes box, std::string title, std::string description,
                          const std::string& icon) {
    Opening opening;
    opening.box = box;
    opening.custom = true;
    opening.title = title.empty() ? LocalizationExtensions::GetLocalizedText("got_item_new_gift") : title;
    opening.description =
        description.empty() ? LocalizationExtensions::GetLocalizedText("got_item_default_desc") : description;
    opening.entries = 1;
    // Quantity 0 hides the number, and currency -1 makes Present skip the counter and the fly-in,
    // so this row is only a picture at 0.6 of its size.
    opening.rows.push_back({icon, 0, -1, 0, 0, 0.6f});
    JsonValue params = JsonValue::object();
    params["type"] = std::string(EnumNames<Enums::Giftboxes>::ToName(box));
    params["gift"] = opening.title;
    params["gift_type"] = "custom";
    Services::Analytics::Analytics::LogEventWithParams("open_box", std::move(params),
                                                       Services::Analytics::Analytics::OpenBoxToken());
    pending_.push_back(std::move(opening));
}

void GotItemGiftbox::OnEnable() {
    PopupAnimation::OnEnable();
    // Close fades this same group to 0, so without the reset a second opening would be invisible.
    if (auto* group = GroupOf(RectTransform::Of(gameObject()))) group->SetAlpha(1);
    if (pending_.empty()) {
        Log::Warning("GotItemGiftbox: shown with no prize to present; closed");
        // Deactivating from here runs OnDisable, which finds the queue empty and does not ask for
        // the popup again.
        gameObject()->SetActive(false);
        return;
    }
    // Taken off the queue before it is presented, so OnDisable sees only the openings still to
    // come.
    Opening opening = std::move(pending_.front());
    pending_.pop_front();
    Present(opening);
}

void GotItemGiftbox::OnDisable() {
    // The next opening reuses this object, so a delayed fly-in or close of this one must not
    // survive into it.
    sequence_.Kill();
    for (auto& timer : timers_) timer.Kill();
    timers_.clear();
    // The next prize waits for the presenter, in order behind whatever else asked to show.
    if (!pending_.empty())
        if (auto registry = ReferenceHolder::Instance())
            registry->OpenPopup(gameObject(), true, kPopupBackdrop);
}

// Boxes other than premium and mystery use the ordinary body. LidOf has to choose by the same
// cases, or the lid of a hidden box would turn.
RectTransform* GotItemGiftbox::BodyOf(Enums::Giftboxes box) const {
    switch (box) {
        case Enums::Giftboxes::Premium:
            return _PremiumBox.get();
        case Enums::Giftboxes::Mystery:
            return _MysteryBox.get();
        default:
            return _Giftbox.get();
    }
}

RectTransform* GotItemGiftbox::LidOf(Enums::Giftboxes box) const {
    switch (box) {
        case Enums::Giftboxes::Premium:
            return _PremiumLid.get();
        case Enums::Giftboxes::Mystery:
            return _MysteryLid.get();
        default:
            return _Lid.get();
    }
}

void GotItemGiftbox::Present(const Opening& opening) {
    // Everything of the previous opening goes, its rows included.
    sequence_.Kill();
    // The row slides run outside sequence_, so they are stopped one by one before their rows are
    // destroyed below.
    for (auto& tween : rowTweens_) tween.Kill();
    rowTweens_.clear();
    for (auto& timer : timers_) timer.Kill();
    timers_.clear();
    Show(_CollectBtn ? Ref<GameObject>(_CollectBtn->gameObject()) : Ref<GameObject>(), false);
    // Cleared before the sequence starts: while it is set, Update ignores taps and Reveal leaves
    // out the glow.
    skipped_ = false;
    closeOnCollect_ = opening.custom;
    SetText(_ItemDescription, opening.description);
    collectList_.clear();
    itemCounter_ = 0;
    if (_Icon) {
        // Runs from the last child down, because detaching a child shifts the ones after it. The
        // template lives in the same container and has to be spared, or AddRow would have nothing
        // to clone.
        for (int i = _Icon->childCount() - 1; i >= 0; --i) {
            GameObject* child = _Icon->GetChild(i);
            if (_RowTemplate && child == _RowTemplate->gameObject()) continue;
            // Detached first, so the row no longer counts as a child of the container while the
            // new rows are added.
            child->SetParent(nullptr, false);
            Destroy(child);
        }
    }

    for (auto* body : {_Giftbox.get(), _PremiumBox.get(), _MysteryBox.get()})
        if (body) body->gameObject()->SetActive(false);
    Show(_MysteryBack, false);
    Show(_BigGlow, false);
    Show(_Sparkles, false);
    Show(_Tag, false);
    Show(_Title, false);
    Show(_Icon, false);
    Show(_Glow, false);
    if (_Glow)
        if (auto* glow = _Glow->GetComponent<Image>()) glow->material().SetFloat("_Alpha", 1);
    // AddRow needs the entry count for its slots, so it is set before the rows are added.
    itemLength_ = opening.entries;
    // Both levels go off: the counter marks a currency as part of this opening, and its parent
    // panel decides whether it can be seen.
    for (const auto& counter : _Currencies) {
        Show(counter, false);
        if (counter && counter->parent()) counter->parent()->SetActive(false);
    }

    for (const Row& row : opening.rows) {
        AddRow(row);
        if (row.currency < 0) continue;
        const auto index = static_cast<std::size_t>(row.currency);
        if (index >= _Currencies.size() || !_Currencies[index]) continue;
        GameObject* counter = _Currencies[index].get();
        auto* attractor = counter->GetComponent<UIAttractor>();
        // The counter starts from the balance before the grant, although the player already owns
        // the new amount.
        if (attractor && attractor->_CoinText)
            attractor->_CoinText->SetText(EconomyFunctionsLocal::Amount(row.before));
        // Still not visible, since the panel above it stays off until Collect.
        counter->SetActive(true);
        // AddRow places its clone as the last child, so the newest row is found there; that is why
        // the lookup comes right after it.
        GameObject* rowObject = _Icon ? _Icon->GetChild(_Icon->childCount() - 1) : nullptr;
        // Only stored here and run by Collect after a delay. The references are checked again at
        // that time, and the row is held by copy because the opening is gone by then.
        collectList_.push_back([rect = Ref<RectTransform>(rowObject ? RectTransform::Of(rowObject) : nullptr),
                                target = Ref<UIAttractor>(attractor), row] {
            auto coins = WordConnect::CoinController1::Instance();
            if (!coins || !rect || !target) return;
            // A grant of 500 sends 20 particles and a grant of 3 sends 3, while the counter is
            // given the full before and after amounts.
            coins->ShowAnimation(rect.get(), target.get(), row.before, row.after,
                                 std::min(row.quantity, kMaxParticles), kParticleSize, kParticleLayer);
        });
    }

    const auto boxIndex = static_cast<std::size_t>(opening.box);
    // Until Reveal the title names the kind of box, so the prize is not given away; an unknown
    // kind gets the first key.
    SetText(_ItemTitle, LocalizationExtensions::GetLocalizedText(
                            boxIndex < kBoxTitleKeys.size() ? kBoxTitleKeys[boxIndex] : kBoxTitleKeys[0]));
    if (opening.box == Enums::Giftboxes::Premium) Show(_BigGlow, true);
    if (opening.box == Enums::Giftboxes::Mystery) {
        Show(_MysteryBack, true);
        Show(_BigGlow, true);
    }
    RectTransform* body = BodyOf(opening.box);
    RectTransform* lid = LidOf(opening.box);
    if (!body || !lid) {
        Log::Error("GotItemGiftbox: the box has no body or lid; opened at once");
        // The same two steps that the sequence would call, in the same order, so the player still
        // reaches the Collect button.
        Reveal(opening);
        Opened();
        return;
    }
    body->gameObject()->SetActive(true);
    // An earlier opening of this box left the lid turned and the body faded to 0, so both are put
    // back before the tweens start.
    lid->transform().localEulerZ = 0;
    CanvasGroup* group = GroupOf(body);
    group->SetAlpha(1);

    // The callbacks run seconds later, so they check this reference and hold their own copy of the
    // opening, which is a local of OnEnable.
    Ref<GotItemGiftbox> self(this);
    TweenHandle lidTween = DOLocalRotate(lid->transform(), kLidDegrees, 1).SetEase(Ease::OutBack);
    // Timeline: two shakes of 1 s each, the lid from 2 to 3 s, the body's fade from 3 to 3.5 s,
    // then Opened. Reveal is inserted at 2.3 s, while the lid is still turning, and does not move
    // the steps after it.
    sequence_ = Tween::Sequence()
                    .Append(DOPunchRotation(body->transform(), 8, 1, 5, 1).SetLoops(2))
                    .Append(lidTween)
                    .InsertCallback(2.3f,
                                    [self, opening] {
                                        if (self) self->Reveal(opening);
                                    })
                    .Append(DOFade(*group, 0, 0.5f).OnComplete([self] {
                        if (self) self->Opened();
                    }));
    sequence_.SetTarget(TweenTarget(this));
}

void GotItemGiftbox::AddRow(const Row& row) {
    if (!_RowTemplate || !_Icon) return;
    GiftboxItem* item = Instantiate(_RowTemplate.get(), _Icon.get());
    if (!item) return;
    // The template is kept inactive, so its clone is switched on here.
    item->gameObject()->SetActive(true);
    if (item->_Icon) {
        item->_Icon->SetSprite(Sprite::Load(row.icon));
        if (row.iconScale != 1) item->_Icon->transform().localScale = Vec3::one() * row.iconScale;
    }
    if (item->_Quantity) {
        item->_Quantity->SetText("x" + std::to_string(row.quantity));
        item->_Quantity->gameObject()->SetActive(row.quantity != 0);
    }
    if (item->_SmallIcon) item->_SmallIcon->gameObject()->SetActive(false);
    auto* rect = RectTransform::Of(item->gameObject());
    // The rows start together at the template's position and spread out to their slots. The delay
    // stands in for a place in the sequence, so the two timings have to be changed together.
    if (const auto slot = SlotX(itemCounter_, itemLength_); slot && rect)
        rowTweens_.push_back(
            DOAnchorPosX(*rect, *slot, kRowSeconds).SetEase(Ease::OutSine).SetDelay(kRowDelay));
    ++itemCounter_;
}

void GotItemGiftbox::Reveal(const Opening& opening) {
    SetText(_ItemTitle, opening.title);
    SetText(_ItemDescription, opening.description);
    Show(_Sparkles, true);
    Show(_Icon, true);
    // After a skip the glow stays off, as its burst belongs to the moment the lid opens.
    if (skipped_ || !_Glow) return;
    _Glow->SetActive(true);
    if (auto* glow = _Glow->GetComponent<Image>()) {
        glow->material().SetFloat("_Alpha", 1);
        // Kept with the timers so that hiding the popup also stops the fade; Present sets the
        // alpha back to 1 for the next opening.
        timers_.push_back(DOFloat(*glow, "_Alpha", 0, 0.5f));
    }
}

void GotItemGiftbox::Opened() {
    Show(_Tag, true);
    // Set at the natural end as well, so later taps are no longer taken as a request to skip.
    skipped_ = true;
    if (_CollectBtn) _CollectBtn->gameObject()->SetActive(true);
    Show(_Title, true);
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::Won);
}

void GotItemGiftbox::Update() {
    // Only the first tap during a running sequence counts; a tap before or after it does nothing
    // here.
    if (!Input::GetPointerUp() || skipped_ || !sequence_.IsPlaying()) return;
    // Set before Complete, so a Reveal reached by the jump already sees the skip.
    skipped_ = true;
    sequence_.Complete();
    // Completing the sequence does not touch the row slides, so each is sent to its slot
    // separately.
    for (auto& tween : rowTweens_) tween.Complete();
    rowTweens_.clear();
}

void GotItemGiftbox::Collect() {
    // Hidden at once, so a second tap cannot start the fly-ins and the close again.
    if (_CollectBtn) _CollectBtn->gameObject()->SetActive(false);
    // A custom box granted nothing and has no fly-ins to wait for.
    if (closeOnCollect_) {
        Close();
        return;
    }
    // Looks at the counter's own flag, because its panel is still off; only the panels of
    // currencies in this opening come on.
    for (const auto& counter : _Currencies)
        if (counter && counter->activeSelf() && counter->parent()) counter->parent()->SetActive(true);
    Ref<GotItemGiftbox> self(this);
    timers_.push_back(DOVirtual::DelayedCall(0.25f, [self] {
                          if (!self) return;
                          for (const auto& flyIn : self->collectList_) flyIn();
                      }).SetTarget(TweenTarget(this)));
    // Both delays count from the tap: the fly-ins start at 0.25 s and Close at 3 s, so with the
    // 0.5 s fade the box is gone after about 3.5 s.
    timers_.push_back(DOVirtual::DelayedCall(3.f, [self] {
                          if (self) self->Close();
                      }).SetTarget(TweenTarget(this)));
}

void GotItemGiftbox::Close() {
    auto* group = GroupOf(RectTransform::Of(gameObject()));
    Ref<GotItemGiftbox> self(this);
    // Deactivating comes first and runs OnDisable, so a waiting opening has already been requested
    // again when the map's buttons are told to check their status.
    auto closed = [self] {
        if (!self) return;
        if (self->_ObjToDeactivate) self->_ObjToDeactivate->SetActive(false);
        MapController::CheckButtonStatus.Raise();
    };
    if (!group) {
        closed();
        return;
    }
    timers_.push_back(DOFade(*group, 0, 0.5f).OnComplete(closed));
}

GotItemGiftbox* GotItemGiftbox::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "Giftbox", {1000, 860});
    root->AddComponent<CanvasGroup>();
    GameObject* frame = root->Find("Frame");
    GameObject* title = Picture(frame, "TitlePlate", "ui/title_ribbon", {0, 330}, {760, 130})->gameObject();
    Label(frame, "Title", "", 68, {0, 336}, {900, 110});
    Picture(frame, "BigGlow", "ui/glow", {0, 40}, {620, 620});
    Picture(frame, "MysteryBack", "ui/mystery_back", {0, 40}, {380, 380});
    const auto makeBox = [frame](const char* name, const char* sprite) {
        RectTransform* body = Rect(frame, name, {0, 20}, {300, 300});
        body->gameObject()->AddComponent<CanvasGroup>();
        Picture(body->gameObject(), "Body", std::string("ui/") + sprite + "_body", {0, -40}, {300, 220});
        // The lid is a zero-size hinge 130 left of the body's centre, with its picture shifted
        // back by 130. It looks centred, yet turning it swings the picture around its left end.
        RectTransform* lid = Rect(body->gameObject(), "Lid", {-130, 60}, {0, 0});
        Picture(lid->gameObject(), "Picture", std::string("ui/") + sprite + "_lid", {130, 20}, {300, 140});
    };
    makeBox("Giftbox", "giftbox");
    makeBox("PremiumBox", "premium_box");
    makeBox("MysteryBox", "mystery_box");
    Picture(frame, "Glow", "ui/glow", {0, 40}, {420, 420});
    Picture(frame, "Sparkles", "ui/sparkles", {0, 40}, {700, 420});
    GameObject* rows = Rect(frame, "Rows", {0, 40}, {0, 0})->gameObject();
    GameObject* rowTemplate = Rect(rows, "Row", {0, 0}, {180, 220})->gameObject();
    Picture(rowTemplate, "Icon", "icons/gold_note", {0, 20}, {150, 150});
    Picture(rowTemplate, "SmallIcon", "icons/gold_note", {60, 80}, {48, 48});
    Label(rowTemplate, "Quantity", "", 56, {0, -90}, {200, 70});
    auto* row = rowTemplate->AddComponent<GiftboxItem>();
    row->_Icon = Bind<Image>(*rowTemplate, "Icon");
    row->_SmallIcon = Bind<Image>(*rowTemplate, "SmallIcon");
    row->_Quantity = Bind<Text>(*rowTemplate, "Quantity");
    // Serves only as the source for AddRow's clones and is not shown itself.
    rowTemplate->SetActive(false);
    Picture(frame, "Tag", "ui/gift_tag", {330, 200}, {140, 140});
    Label(frame, "Description", "", 44, {0, -220}, {900, 100})->SetWrapping(true);
    PushButton(frame, "Collect", "ui/button_green", {0, -340}, {420, 130}, " ");
    Localize(frame->Find("Collect/Text")->GetComponent<Text>(), "generic_collect");

    // The box's own counters, one per currency, where the fly-ins land.
    GameObject* counters = Rect(root, "Currencies", {0, 470}, {0, 0})->gameObject();
    // The position in this list is the currency's numeric value, because Present uses that value
    // as the index into _Currencies. A currency past the end still gets its row, but no counter or
    // fly-in.
    const std::array<const char*, 6> icons{"icons/silver_note", "icons/gold_note",  "icons/clover",
                                           "icons/pencil",      "icons/paintbrush", "icons/ticket"};
    std::vector<Ref<GameObject>> currencyCounters;
    for (std::size_t c = 0; c < icons.size(); ++c) {
        // The six panels stand 200 apart, from -500 for the first to 500 for the last.
        GameObject* panel = Picture(counters, "Panel" + std::to_string(c), "ui/currency_pill",
                                    {-500.f + 200.f * static_cast<float>(c % 6), 0}, {190, 80})
                                ->gameObject();
        // A separate object inside the panel, so that it can be marked as used while the panel is
        // still hidden.
        GameObject* counter = Rect(panel, "Counter", {0, 0}, {190, 80})->gameObject();
        Image* icon = Picture(counter, "Icon", icons[c], {-60, 0}, {70, 70});
        Text* amount = Label(counter, "Amount", "", 40, {30, 0}, {120, 70});
        auto* attractor = counter->AddComponent<UIAttractor>();
        attractor->_Target = RectTransform::Of(icon->gameObject());
        attractor->_CurrencySpr = icon->sprite();
        attractor->_CoinText = amount;
        counter->SetActive(false);
        panel->SetActive(false);
        currencyCounters.emplace_back(counter);
    }

    auto* box = root->AddComponent<GotItemGiftbox>();
    box->_ObjToDeactivate = root;
    box->_Banner = Bind<RectTransform>(*root, "Frame");
    box->_Giftbox = Bind<RectTransform>(*root, "Frame/Giftbox");
    box->_Lid = Bind<RectTransform>(*root, "Frame/Giftbox/Lid");
    box->_PremiumBox = Bind<RectTransform>(*root, "Frame/PremiumBox");
    box->_PremiumLid = Bind<RectTransform>(*root, "Frame/PremiumBox/Lid");
    box->_MysteryBox = Bind<RectTransform>(*root, "Frame/MysteryBox");
    box->_MysteryLid = Bind<RectTransform>(*root, "Frame/MysteryBox/Lid");
    box->_MysteryBack = Bind<RectTransform>(*root, "Frame/MysteryBack");
    // This is the container of the rows, not a picture; Present empties it and Reveal shows it.
    box->_Icon = rows;
    // The ribbon behind the title, shown only by Opened; the text itself is _ItemTitle and is
    // visible from the start.
    box->_Title = title;
    box->_Tag = frame->Find("Tag");
    box->_Sparkles = frame->Find("Sparkles");
    box->_Glow = frame->Find("Glow");
    box->_BigGlow = frame->Find("BigGlow");
    box->_ItemTitle = Bind<Text>(*root, "Frame/Title");
    box->_ItemDescription = Bind<Text>(*root, "Frame/Description");
    box->_RowTemplate = row;
    box->_Currencies = std::move(currencyCounters);
    box->_CollectBtn = Bind<Button>(*root, "Frame/Collect");
    root->SetActive(false);
    return box;
}

}  // namespace Nilo
