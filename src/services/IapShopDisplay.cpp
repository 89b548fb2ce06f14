/*
 * Builds a shop row for one product and runs its ad-paid purchase. Build creates the widgets and
 * wires them while the row is off, then switches it on, so Awake and Setup find the fields filled.
 * Setup writes texts into the row and the shared product record, loads the ad count and decides
 * whether the row shows. A click on the buy button goes through AdRewardButton to
 * OnFreebieAdWatched, which counts the ad, saves it and hands out the prize when the goal is met.
 * The ad count lives in the product and is reloaded from the local profile before each decision.
 */
#include "services/IapShopDisplay.h"

#include "app/App.h"
#include "app/Config.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"
#include "player/PlayerLocalProfile.h"
#include "player/ProductDataAd.h"
#include "player/Structs.h"
#include "services/AdRewardButton.h"
#include "services/Analytics.h"
#include "ui/ButtonClickSound.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {

constexpr float kGiftboxBackdrop = 0.8f;
constexpr Vec2 kRowSize{460, 600};

// An empty key means the text is shown as it stands; otherwise the key is looked up with the text
// passed along as its default.
std::string KeyOrText(const std::string& key, const std::string& text) {
    return key.empty() ? text : LocalizationExtensions::GetLocalizedText(key, text);
}

}  // namespace

void IapShopDisplay::Awake() {
    Setup();
}

void IapShopDisplay::Setup() {
    if (!item) {
        gameObject()->SetActive(false);
        return;
    }
    ProductData& product = *item;
    const std::string title = KeyOrText(product.productName_key, product.productName);
    const std::string description = KeyOrText(product.description_key, product.description);
    // The prize belongs to the product record, so the title and description written here are the
    // ones the giftbox gets later. Each override flag keeps the prize's own wording; an overridden
    // description is itself used as the localization key.
    if (!product.prize.overrideTitle) product.prize.title = title;
    product.prize.description =
        product.prize.overrideDescription
            ? LocalizationExtensions::GetLocalizedText(product.prize.description, product.prize.description)
            : description;
    if (titleText) titleText->SetText(title);
    if (descriptionText) descriptionText->SetText(description);

    auto* freebie = dynamic_cast<ProductDataAd*>(&product);
    if (!freebie) {
        // Nothing in the shop takes money: a product that is not paid by ads cannot be bought here.
        Log::Info("Shop: \"" + product.productID +
                  "\" has no ad goal and no other way to pay; its row hides");
        gameObject()->SetActive(false);
        return;
    }
    // The count must be loaded before ShowProgress prints it and before GoalMet decides the row's
    // visibility below.
    freebie->LoadAdCount(App::m_PlayerLocalProfile.get());
    ShowProgress();
    // Setup is public and can run again on the same row. The flag keeps a second run from adding a
    // second listener, which would start two ad requests for one click.
    if (purchaseButton && !listening_) {
        listening_ = true;
        purchaseButton->onClick.AddListener(*this, [this] {
            if (auto* ads = purchaseButton ? purchaseButton->GetComponent<AdRewardButton>() : nullptr)
                ads->HandleRewardAd(Config::Placements::REWARDED_FREEBIE_SHOP,
                                    [this](const auto&) { OnFreebieAdWatched(); });
        });
    }
    // Both conditions must hold: a visible freebie with its goal already met stays hidden, and so
    // does an unfinished one that is not marked visible.
    gameObject()->SetActive(product.isVisible && !freebie->GoalMet());
}

void IapShopDisplay::ShowProgress() {
    auto* freebie = dynamic_cast<ProductDataAd*>(item.get());
    if (priceText && freebie)
        priceText->SetText(AdIcon + std::to_string(freebie->AdCount) + " / " +
                           std::to_string(freebie->AdGoal));
}

void IapShopDisplay::OnFreebieAdWatched() {
    auto* freebie = dynamic_cast<ProductDataAd*>(item.get());
    if (!freebie) return;
    // Another device or an earlier row may have met the goal: the prize is granted once.
    PlayerLocalProfile* device = App::m_PlayerLocalProfile.get();
    freebie->LoadAdCount(device);
    if (freebie->GoalMet()) {
        Log::Warning("Shop: \"" + freebie->productID + "\" was already granted; the ad adds nothing");
        gameObject()->SetActive(false);
        return;
    }
    // Counting and saving come before the prize, so the stored count already includes this ad when
    // the prize is given. With a goal of 3 and 2 ads stored, this ad makes the label read 3 / 3
    // and the code goes on to the prize; with 1 stored it returns after logging the count of 2.
    freebie->Increment(device);
    freebie->SaveAdCount(device);
    App::SaveAllData(true, false);
    ShowProgress();
    JsonValue properties = JsonValue::object();
    properties["ad_watch_count"] = freebie->AdCount;
    Services::Analytics::Analytics::LogEventWithParams(freebie->productID, std::move(properties));
    if (!freebie->GoalMet()) return;
    // A custom prize claims itself through its own object; an ordinary one is converted and opened
    // in a premium giftbox.
    if (freebie->isCustomPrize && freebie->customPrize) {
        freebie->customPrize->Claim(*freebie);
    } else if (auto registry = ReferenceHolder::Instance()) {
        registry->OpenGiftbox(Enums::Giftboxes::Premium, Structs::ConvertToSingleEnumPrize(freebie->prize),
                              kGiftboxBackdrop);
    }
    gameObject()->SetActive(false);
}

IapShopDisplay* IapShopDisplay::Build(GameObject* parent, std::shared_ptr<ProductData> product) {
    using namespace UiBuild;
    const std::string name = product ? product->productID : std::string("Product");
    GameObject* row = Picture(parent, name, "ui/shop_row", {}, kRowSize)->gameObject();
    auto* element = row->AddComponent<LayoutElement>();
    element->SetPreferredWidth(kRowSize.x);
    element->SetPreferredHeight(kRowSize.y);
    Picture(row, "Icon", product && !product->Icon.empty() ? product->Icon : "ui/item_placeholder", {0, 130},
            {240, 240});
    Text* title = Label(row, "Title", "", 40, {0, 250}, {420, 70});
    Text* description = Label(row, "Description", "", 30, {0, -60}, {400, 110});
    description->SetWrapping(true);
    Button* buy = PushButton(row, "Buy", "ui/button_green", {0, -210}, {320, 110}, " ");
    buy->gameObject()->AddComponent<ButtonClickSound>();
    buy->gameObject()->AddComponent<AdRewardButton>();
    Text* price = buy->gameObject()->Find("Text")->GetComponent<Text>();
    // The price label begins with the AdIcon tag, which needs rich text to be read as a picture.
    // The tag's number is an index into the sprite list, so the order of that list matters.
    price->SetRichText(true);
    // The text sheet's inline pictures; 3 is the rewarded-ad mark.
    price->SetSprites({Sprite::Load("icons/silver_note"), Sprite::Load("icons/gold_note"),
                       Sprite::Load("icons/clover"), Sprite::Load("ui/ad_badge")});
    // Wired before it wakes, inside a scene build or not.
    row->SetActive(false);
    auto* display = row->AddComponent<IapShopDisplay>();
    display->titleText = title;
    display->descriptionText = description;
    display->priceText = price;
    display->purchaseButton = buy;
    display->item = std::move(product);
    row->SetActive(true);
    return display;
}

}  // namespace Nilo
