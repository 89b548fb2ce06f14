/*
 * Opens a gift box of gold notes and clovers, either free or after a rewarded ad. Both buttons
 * lead through OrdinaryBox::Open to OrdinaryBoxManager::OpenBox, which logs the opening, updates
 * the profile, refreshes the widget and hands a drawn prize to the registry's gift box. The
 * amounts come from a content file, with built-in ones as the fallback. The profile's Available
 * flag decides which button Refresh shows.
 */
#include "rewards/OrdinaryBox.h"

#include <stdexcept>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "player/PlayerProfile.h"
#include "services/AdRewardButton.h"
#include "services/Analytics.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {
// Checks both ends before writing, so a bad range leaves min and max as they were. Equal ends are
// allowed and give a fixed amount.
void ReadRange(const JsonValue& range, int& min, int& max) {
    const int lo = range.at("min").get<int>(), hi = range.at("max").get<int>();
    if (lo < 0 || hi < lo) throw std::runtime_error("a range runs backwards");
    min = lo;
    max = hi;
}
}  // namespace

// Accepts the file as a whole or not at all: good gold amounts next to a broken clover range are
// dropped too, and the defaults are used for both.
OrdinaryBoxContent OrdinaryBoxContent::Load() {
    const auto path = Assets::Path("content/boxes.json");
    auto text = Files::ReadAll(path);
    if (!text) {
        Log::Error("Ordinary box: '" + path.string() + "' is missing; the built-in amounts are used");
        return {};
    }
    auto parsed = Json::Parse(*text);
    try {
        if (!parsed.ok()) throw std::runtime_error(parsed.error);
        OrdinaryBoxContent content;
        const auto& box = parsed.value.at("ordinary_box");
        ReadRange(box.at("gold_notes"), content.goldMin, content.goldMax);
        ReadRange(box.at("clovers"), content.cloverMin, content.cloverMax);
        // Read from the top level of the file, beside the box and not inside it.
        content.ticketPrice = parsed.value.at("ticket_price").get<int>();
        if (content.ticketPrice < 1) throw std::runtime_error("a ticket costs nothing");
        return content;
    } catch (const std::exception& e) {
        Log::Error("Ordinary box: '" + path.string() + "' cannot be read (" + e.what() +
                   "); the built-in amounts are used");
        return {};
    }
}

// Reads the content file anew on each draw. Currencies and amounts are matched by position, so the
// two lists have to keep the same order.
Structs::Prize OrdinaryBoxManager::DrawPrize() {
    const auto content = OrdinaryBoxContent::Load();
    // The upper end of Range is exclusive, hence the + 1: with 20 to 40 the call is Range(20, 41)
    // and 40 can still come up.
    const int gold = Random::Range(content.goldMin, content.goldMax + 1);
    const int clovers = Random::Range(content.cloverMin, content.cloverMax + 1);
    return Structs::Prize{LocalizationExtensions::GetLocalizedText("bundled_currency_title"),
                          LocalizationExtensions::GetLocalizedText("bundled_currency_desc"),
                          {Enums::Currency::GOLD_NOTES, Enums::Currency::CLOVER},
                          {gold, clovers}};
}

void OrdinaryBoxManager::OpenBox(bool free, OrdinaryBox* widget) {
    JsonValue params = JsonValue::object();
    params["free"] = free;
    Services::Analytics::Analytics::LogEventWithParams("ordinary_box_opened", std::move(params));
    if (auto& profile = App::m_PlayerProfile) {
        // Cleared for an ad opening as well as a free one, and Opened counts both.
        profile->_OrdinaryBox.Available = false;
        profile->_OrdinaryBox.Opened += 1;
    }
    // Has to follow the profile change, because Refresh picks the button from Available. Calls
    // that come without a widget skip it.
    if (widget) widget->Refresh();
    auto registry = ReferenceHolder::Instance();
    if (!registry) {
        Log::Error("Ordinary box: no registry; the box was not opened");
        return;
    }
    registry->OpenGiftbox(Enums::Giftboxes::Ordinary, DrawPrize(), 0.8f);
}

void OrdinaryBoxManager::Open(bool free) {
    OpenBox(free);
}

void OrdinaryBox::Awake() {
    if (_Free) _Free->onClick.AddListener(*this, [this] { Open(true); });
    if (auto* adButton = _Rv ? _Rv->GetComponent<Button>() : nullptr)
        adButton->onClick.AddListener(*this, [this] {
            if (!_Rv) return;
            // The ad's answer comes later, when this box may be gone, so the callback holds a Ref
            // and tests it.
            Ref<OrdinaryBox> self(this);
            _Rv->HandleRewardAd("REWARDED_ORDINARY_BOX", [self](const AdRewardButton::RewardStateChange&) {
                if (self) self->Open(false);
            });
        });
}

// Shows one of the three pictures, which Build stacks on the same spot. Without a profile the box
// counts as not free, and the greyed picture appears only when there is no ad button to offer.
void OrdinaryBox::Refresh() {
    const bool free = App::m_PlayerProfile && App::m_PlayerProfile->_OrdinaryBox.Available;
    if (_Free) _Free->gameObject()->SetActive(free);
    if (_Rv) _Rv->gameObject()->SetActive(!free);
    if (_NotReady) _NotReady->SetActive(!free && !_Rv);
}

void OrdinaryBox::Open(bool free) {
    OrdinaryBoxManager::OpenBox(free, this);
}

OrdinaryBox* OrdinaryBox::Build(GameObject* parent, Vec2 position) {
    using namespace UiBuild;
    GameObject* root = Rect(parent, "OrdinaryBox", position, {260, 200})->gameObject();
    Button* free = PushButton(root, "Free", "ui/giftbox", {0, 10}, {170, 170});
    Label(free->gameObject(), "Text", "", 40, {0, -80}, {260, 56});
    Localize(root->Find("Free/Text")->GetComponent<Text>(), "generic_free");
    Button* ad = PushButton(root, "Ad", "ui/giftbox", {0, 10}, {170, 170});
    Picture(ad->gameObject(), "AdIcon", "ui/ad_badge", {60, 50}, {70, 70});
    ad->gameObject()->AddComponent<AdRewardButton>();
    Picture(root, "NotReady", "ui/giftbox", {0, 10}, {170, 170})->SetAlpha(0.5f);

    auto* box = root->AddComponent<OrdinaryBox>();
    box->_Free = free;
    // Binds the reward component, not the button; Awake gets the Button from the same object, so
    // both have to stay on "Ad".
    box->_Rv = Bind<AdRewardButton>(*root, "Ad");
    box->_NotReady = root->Find("NotReady");
    return box;
}

}  // namespace Nilo
