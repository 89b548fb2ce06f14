/*
 * Builds the customer book in code and fills it with one panel per customer kind, side by side in
 * order of unlock day. Build makes the frame and hands BuildPanel to the component as its panel
 * template; Start later instantiates that template for each kind taken from CustomerManager. The
 * current level decides whether a panel shows the kind's favourite order or is locked behind a
 * question mark. Favourites reuse the manager's own order entries, so Start builds nothing without
 * a manager.
 */
#include "teashop/CustomerDetails.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/EngineExtensionMethods.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "player/GameLevelController.h"
#include "teashop/CookingSprites.h"
#include "teashop/CustomerManager.h"
#include "teashop/OrderCup.h"
#include "ui/ButtonClickSound.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;
using namespace UiBuild;

namespace {
constexpr Vec2 kPanelSize{280, 373};
// Measured from centre to centre, so panels 280 wide stand 20 apart.
constexpr float kPanelSpacing = 300;

// An order entry centred in its container.
GameObject* Centred(const Prefab& entry, RectTransform& container) {
    if (!entry) return nullptr;
    GameObject* go = Instantiate(entry, container.gameObject());
    if (!go) return nullptr;
    EngineExtensionMethods::SetCenter(*RectTransform::Of(go));
    return go;
}

// Accepts null so that the result of Centred can be passed straight in; an entry without children
// also gives null.
Image* FirstChildImage(GameObject* go) {
    if (!go || go->childCount() == 0) return nullptr;
    return go->GetChild(0)->GetComponent<Image>();
}
}  // namespace

// The grey material needs the ReferenceHolder, but the face is hidden and the icon darkened even
// without it.
void CustomerPanel::SetLocked() {
    if (auto registry = ReferenceHolder::Instance()) {
        for (Text* text : {_NameTitle.get(), _AboutTitle.get(), _NameText.get(), _AboutText.get()})
            if (text) text->material() = registry->_DesaturatedMaterial;
        for (auto* rect :
             {_NameText ? RectTransform::Of(_NameText->gameObject()) : nullptr, _FavoritesContainer.get(),
              _AboutText ? RectTransform::Of(_AboutText->gameObject()) : nullptr}) {
            if (!rect) continue;
            // The search starts at the parent, so it greys the nearest picture behind each element
            // and not the element itself. In a panel from BuildPanel all three searches end at the
            // panel's own background.
            for (GameObject* up = rect->gameObject()->parent(); up; up = up->parent())
                if (auto* image = up->GetComponent<Image>()) {
                    image->material() = registry->_DesaturatedMaterial;
                    break;
                }
        }
    }
    if (_CustomerEmotion) _CustomerEmotion->gameObject()->SetActive(false);
    if (_CustomerIcon) _CustomerIcon->SetColor(Color{0, 0, 0, 0.5f});
}

// Food becomes a picture on the manager's food entry, a drink a cup set up from its order. An
// empty variant matches neither branch and adds nothing.
void CustomerDetails::CreateFavourites(const Favourite& item, RectTransform& container) {
    auto manager = CustomerManager::Instance();
    if (!manager) return;
    if (const auto* food = std::get_if<FoodItem>(&item)) {
        GameObject* entry = Centred(manager->_OrderFood, container);
        if (Image* image = FirstChildImage(entry))
            image->SetSprite(Sprite::Load(
                CookingSprites::GetContainerSprite(CookingSprites::MapFoodItemToContainerType(*food))));
    } else if (const auto* drink = std::get_if<TeaOrder>(&item)) {
        GameObject* entry = Centred(manager->_OrderCup, container);
        if (!entry) return;
        // Resets the entry's own scale, leaving the container's scale to set the cup's size in the
        // book.
        entry->transform.localScale = {1, 1, 1};
        if (auto* cup = entry->GetComponent<OrderCup>()) cup->SetUpCup(*drink);
    }
}

void CustomerDetails::Start() {
    auto manager = CustomerManager::Instance();
    if (!manager || !_CusomterPanel || !_Container) return;
    // A sorted copy: the manager's own list keeps the order the days' rotation is drawn from.
    auto kinds = manager->customerData;
    // Stable, so kinds that share an unlock day keep the manager's order among themselves.
    std::stable_sort(kinds.begin(), kinds.end(),
                     [](const auto& a, const auto& b) { return a->unlockDay < b->unlockDay; });
    const int day = GameLevelController::GetLevel(Enums::MainGames::VodirivAdiro_Boba);
    // Centres the row on the container: three kinds stand at -300, 0 and 300, four at -450, -150,
    // 150 and 450.
    const float first = -kPanelSpacing * static_cast<float>(kinds.size() - 1) / 2;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const auto& kind = kinds[i];
        GameObject* go = Instantiate(_CusomterPanel, _Container->gameObject());
        auto* panel = go ? go->GetComponent<CustomerPanel>() : nullptr;
        if (!panel) continue;
        // The position follows the index in the sorted list, so a kind whose panel could not be
        // made leaves a gap and the others do not move.
        RectTransform::Of(go)->SetAnchoredPosition({first + kPanelSpacing * static_cast<float>(i), 0});
        if (panel->_NameText)
            LocalizationExtensions::SetLocalizedText(*panel->_NameText, kind->LocalizationNameKey);
        if (panel->_AboutText)
            LocalizationExtensions::SetLocalizedText(*panel->_AboutText, kind->LocalizationDescriptionKey);
        if (panel->_CustomerIcon) panel->_CustomerIcon->SetSprite(Sprite::Load(kind->customerSprite));
        // GetEmotion throws on a missing mood, so the check comes first. A kind that lacks one of
        // the moods keeps the face that BuildPanel gave it.
        if (panel->_CustomerEmotion && kind->HasAllEmotions()) {
            const EmotionData& mood = kind->GetEmotion(Emotion::Normal);
            panel->_CustomerEmotion->SetSprite(Sprite::Load(mood.emotionSprite));
            auto* rect = RectTransform::Of(panel->_CustomerEmotion->gameObject());
            rect->SetAnchoredPosition(kind->customerEmotionPos);
            rect->SetSizeDelta(kind->customerEmotionSize);
        }
        // BuildPanel returns its panel inactive, so each copy is switched on here, once its texts
        // and pictures are set.
        go->SetActive(true);
        if (!panel->_FavoritesContainer) continue;
        // The unlock day itself counts as open: a kind with unlockDay 3 is locked at level 2 and
        // shown at level 3.
        if (day < kind->unlockDay) {
            if (Image* mark = FirstChildImage(Centred(manager->_OrderFood, *panel->_FavoritesContainer)))
                mark->SetSprite(Sprite::Load(manager->questionmarkSprite));
            panel->SetLocked();
            if (panel->_NameText) {
                const std::vector<std::string> args{std::to_string(kind->unlockDay)};
                // Replaces the name set above, so a locked panel tells the day the kind unlocks
                // instead of who it is.
                LocalizationExtensions::SetLocalizedText(*panel->_NameText, "vodirivadiro_unlock_at_day",
                                                         args);
            }
        } else if (kind->preferenceFoodItem) {
            // A favourite food takes precedence; the drink preference is shown only for kinds
            // without one.
            CreateFavourites(*kind->preferenceFoodItem, *panel->_FavoritesContainer);
        } else {
            CreateFavourites(kind->GetPreferenceTeaOrder(), *panel->_FavoritesContainer);
        }
    }
}

GameObject* CustomerDetails::BuildPanel(GameObject* parent) {
    GameObject* go = Picture(parent, "CustomerPanel", "teashop/book_panel", {0, 0}, kPanelSize)->gameObject();
    auto* panel = go->AddComponent<CustomerPanel>();
    // Offsets and sizes multiplied by k are in the picture's own pixels. Here k is 280 / 420, or
    // two thirds, so the name's 340 by 70 box becomes about 227 by 47.
    const float k = kPanelSize.x / 420;  // the picture's own width
    Text* name = Label(go, "Name", "", 24, {0, 222 * k}, {340 * k, 70 * k});
    panel->_NameText = name;
    // The customer at its own size (its face is placed for that size), shown smaller.
    Image* icon = Picture(go, "Icon", "teashop/customers/mira", {-80 * k, 50}, {260, 380});
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    // Draws the 260 by 380 icon at 104 by 152.
    icon->transform().localScale = {0.4f, 0.4f, 1};
    panel->_CustomerIcon = icon;
    // A child of the icon, so it shrinks with it. Start can therefore apply the kind's emotion
    // position and size unscaled.
    Image* face = Picture(icon->gameObject(), "Face", "teashop/customers/face_normal", {0, 95}, {130, 95});
    face->SetRaycastTarget(false);
    panel->_CustomerEmotion = face;
    RectTransform* favourites = Rect(go, "Favourites", {90 * k, 50}, {150 * k, 170 * k});
    favourites->transform().localScale = {0.8f, 0.8f, 1};
    panel->_FavoritesContainer = favourites;
    Text* aboutTitle = Label(go, "AboutTitle", "", 26, {0, -90 * k}, {340 * k, 50 * k});
    LocalizationExtensions::SetLocalizedText(*aboutTitle, "vodiriv_adiro_book_about");
    panel->_AboutTitle = aboutTitle;
    Text* about = Label(go, "About", "", 22, {0, -175 * k}, {360 * k, 130 * k});
    about->SetWrapping(true);
    about->SetColor(Color::FromBytes(0x4A, 0x35, 0x48));
    panel->_AboutText = about;
    // The panel stays hidden until Start has filled it.
    go->SetActive(false);
    return go;
}

GameObject* CustomerDetails::Build(GameObject* parent) {
    GameObject* root = Fill(parent, "CustomerBook")->gameObject();
    Cover(root, "Dim", Color::black().WithAlpha(0.55f));
    GameObject* frame = Picture(root, "Frame", "ui/popup_frame", {0, 0}, {1880, 640})->gameObject();
    Text* title = Label(frame, "Title", "", 54, {0, 208}, {900, 80});
    LocalizationExtensions::SetLocalizedText(*title, "vodiriv_adiro_customer_book");
    RectTransform* list = Rect(frame, "Panels", {0, -50}, {1800, 400});
    Button* close = PushButton(frame, "Close", "ui/button_close", {880, 260}, {100, 100});
    close->gameObject()->AddComponent<ButtonClickSound>();
    // Closing destroys the root, to which the dimming and the frame belong, rather than hiding it,
    // so reopening the book takes a new Build.
    close->onClick.AddListener(*root, [book = Ref<GameObject>(root)] {
        if (book) Destroy(book.get());
    });
    auto* details = root->AddComponent<CustomerDetails>();
    // Both fields have to be set before Start runs, because it returns at once when either is
    // empty and the list would stay bare.
    details->_CusomterPanel = &CustomerDetails::BuildPanel;
    details->_Container = list;
    return root;
}

}  // namespace Nilo
