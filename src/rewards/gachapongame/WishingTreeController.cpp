/*
 * Deals one wish card per prize entry and grants the entry on the card the player picks. Awake
 * builds the cards from the _BigCat template, gives each a one-entry prize, a random wish and a
 * drop-in animation, then has CustomLayout space the row. Clicking a card's button calls Pick,
 * which logs the choice and passes that card's prize to GachaponGameManager. Build sets
 * _BigCatContainer, which Awake needs; without it the whole prize is granted with no pick.
 */
#include "rewards/gachapongame/WishingTreeController.h"

#include <cstdio>
#include <variant>

#include "app/LocalizationExtensions.h"
#include "app/UIActivator.h"
#include "hub/music/MusicController.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "rewards/GachaponGameManager.h"
#include "services/Analytics.h"
#include "ui/InvokeActionOnEnable.h"
#include "ui/UiBuild.h"

namespace Nilo::GachaponGame::WishingTree {

using namespace engine;

namespace {

// Numbers run from 01 to count, so a count of 14 for songs ends at wishing_tree_wish_songs_14.
// Each name needs a matching localization entry.
std::vector<std::string> Keys(const char* stem, int count) {
    std::vector<std::string> keys;
    for (int i = 1; i <= count; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%02d", i);
        keys.push_back(std::string("wishing_tree_wish_") + stem + "_" + number);
    }
    return keys;
}

std::string KindName(const Structs::RewardKind& kind) {
    // The value is taken by copy so that decltype gives the bare enum type; each kind in the
    // variant needs an EnumNames entry or this does not compile.
    return std::visit([](auto value) { return std::string(EnumNames<decltype(value)>::ToName(value)); },
                      kind);
}

}  // namespace

// --- CustomLayout ---

void CustomLayout::Arrange() {
    auto* container = RectTransform::Of(gameObject());
    if (!container) return;
    // Here x is the left edge of the next child, so children need a left anchor and pivot, as
    // BigCat sets. Three cards 300 wide land at 30, 340 and 650, and the row becomes 960 - 10 + 30
    // = 980 wide.
    float x = leftPadding;
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        auto* child = RectTransform::Of(gameObject()->GetChild(i));
        if (!child) continue;
        // The height is kept, because the cards may still be at their hidden height when the row
        // is laid out, and their drop moves y alone.
        child->SetAnchoredPosition({x, child->anchoredPosition().y});
        x += child->rect().width + spacing;
    }
    // The last child's spacing is not between two children.
    const float width =
        gameObject()->childCount() > 0 ? x - spacing + rightPadding : leftPadding + rightPadding;
    container->SetSizeWithCurrentAnchors(RectAxis::Horizontal, width);
}

// --- BigCat ---

GameObject* BigCat::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Picture(parent, "WishCard", "wishing_tree/wish_card", {}, {300, 430})->gameObject();
    auto* rect = RectTransform::Of(root);
    // Placed by its left edge from the row's left edge, as the row lays its cards out.
    rect->SetAnchors({0, 0.5f}, {0, 0.5f});
    rect->SetPivot({0, 0.5f});
    root->GetComponent<Image>()->SetRaycastTarget(false);
    Image* icon = Picture(root, "Icon", "icons/acorn", {0, 60}, {130, 130});
    icon->SetRaycastTarget(false);
    Text* wish = Label(root, "Wish", "", 28, {0, -70}, {224, 108});
    // Wishes run long in some languages: the text shrinks to stay on its panel.
    wish->SetAutoSize(true);
    wish->SetAutoSizeRange(16, 28);
    Button* choose = PushButton(root, "Choose", "ui/button_green", {0, -160}, {220, 76});
    Text* label = Label(choose->gameObject(), "Text", "", 34, {0, 4}, {200, 64});
    Localize(label, "wishing_tree_choose");
    ShrinkToFit(label, 16);
    auto* card = root->AddComponent<BigCat>();
    card->_DescriptionText = wish;
    card->_IconImg = icon;
    card->_ChooseBtn = choose;
    // It has no action yet: WishingTreeController::Awake sets one before it turns the card on.
    root->AddComponent<InvokeActionOnEnable>();
    root->SetActive(false);
    return root;
}

// --- WishingTreeController ---

void WishingTreeController::SetWishes() {
    // These keys are the strings CategoryOf returns; a name changed on one side alone would leave
    // cards with no wish text.
    wishes = {{"Songs", Keys("songs", 14)},
              {"Gold", Keys("gold", 5)},
              {"Clovers", Keys("clovers", 5)},
              {"Collections", Keys("collections", 7)},
              {"Tickets", Keys("tickets", 7)}};
}

std::string WishingTreeController::GetRandomWishByCategory(const std::string& category) const {
    auto it = wishes.find(category);
    if (it == wishes.end() || it->second.empty()) return {};
    return it->second[static_cast<std::size_t>(Random::Range(0, static_cast<int>(it->second.size())))];
}

std::string WishingTreeController::CategoryOf(const Structs::RewardKind& kind) {
    if (std::holds_alternative<Enums::Songs>(kind)) return "Songs";
    if (const auto* currency = std::get_if<Enums::Currency>(&kind)) {
        switch (*currency) {
            case Enums::Currency::GOLD_NOTES:
                return "Gold";
            case Enums::Currency::CLOVER:
                return "Clovers";
            case Enums::Currency::TICKETS:
                return "Tickets";
            default:
                // Any other currency shares the collection wishes, so a new currency lands here
                // until it gets its own case.
                return "Collections";
        }
    }
    return {};
}

void WishingTreeController::Awake() {
    SetWishes();
    prize = GachaponGameManager::PrizeFor(Enums::GachaponGames::WishingTree);
    if (!_BigCatContainer || !_BigCat) {
        Log::Error("WishingTree: no card row or card template; the prize goes straight to the prize screen");
        GachaponGameManager::FinishGame(*gameObject(), prize, FadeSeconds);
        return;
    }
    GameObject* row = _BigCatContainer->gameObject();
    BigCat* songCard = nullptr;
    // Types and quantities pair up by index, and the shorter list limits the number of cards.
    for (std::size_t i = 0; i < prize.type.size() && i < prize.quantity.size(); ++i) {
        GameObject* object = Instantiate(_BigCat, row);
        auto* card = object ? object->GetComponent<BigCat>() : nullptr;
        if (!card) continue;
        object->name = "WishCard" + std::to_string(i);
        const Structs::RewardKind& kind = prize.type[i];
        card->prize = {prize.title, prize.description, {kind}, {prize.quantity[i]}};
        const std::string category = CategoryOf(kind);
        if (!category.empty()) {
            if (card->_IconImg)
                card->_IconImg->SetSprite(Sprite::Load(GachaponGameManager::RewardIcon(kind)));
            if (card->_DescriptionText)
                LocalizationExtensions::SetLocalizedText(*card->_DescriptionText,
                                                         GetRandomWishByCategory(category));
            if (category == "Songs") songCard = card;
        } else if (card->_IconImg) {
            card->_IconImg->gameObject()->SetActive(false);
        }
        if (card->_ChooseBtn) card->_ChooseBtn->onClick.AddListener(*this, [this, card] { Pick(*card); });
        // Starts high above the row, for the drop set up below; Arrange fills in x later.
        RectTransform::Of(object)->SetAnchoredPosition({0, HiddenY});
        cards_.emplace_back(card);
    }
    // Done before the loop below, since height and delay there follow the place in the row. Three
    // cards put the song at index 1, four at index 2; with several songs the last one moves.
    if (songCard) songCard->gameObject()->SetSiblingIndex(static_cast<int>(cards_.size()) / 2);
    for (int j = 0; j < row->childCount(); ++j) {
        GameObject* object = row->GetChild(j);
        auto* rect = RectTransform::Of(object);
        auto* action = object->GetComponent<InvokeActionOnEnable>();
        if (!rect || !action) continue;
        Ref<RectTransform> target(rect);
        // Odd places hang 150 higher, and each card starts 0.15 seconds after the one before:
        // places 0, 1 and 2 get heights 0, 150 and 0 and delays 0, 0.15 and 0.3.
        const float y = j % 2 == 1 ? 150.0f : 0.0f;
        const float delay = 0.15f * static_cast<float>(j);
        // Enabling the card fires the action, so it is set before SetActive(true).
        action->SetOnEnableAction([target, y, delay] {
            if (target) DOAnchorPosY(*target, y, 1).SetDelay(delay).SetEase(Ease::OutBack);
        });
        object->SetActive(true);
    }
    if (auto* layout = row->GetComponent<CustomLayout>()) {
        // Arrange runs from OnEnable, so the layout is switched off and on to make it run now that
        // the cards are in the row.
        layout->SetEnabled(false);
        layout->SetEnabled(true);
    }
}

void WishingTreeController::Pick(BigCat& card) {
    // The first pick is the wish: a second one finds the prize already handed over.
    if (picked_) {
        Log::Info("WishingTree: a wish was picked already; this pick is ignored");
        return;
    }
    picked_ = true;
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::ButtonClick);
    JsonValue properties = JsonValue::object();
    properties["currency_type"] = card.prize.type.empty() ? std::string() : KindName(card.prize.type[0]);
    Services::Analytics::Analytics::LogEventWithParams("pick_wish", std::move(properties));
    // The tree's other entries are dropped here: the card's own one-entry prize is passed on, not
    // the controller's.
    GachaponGameManager::FinishGame(*gameObject(), card.prize, FadeSeconds);
}

GameObject* WishingTreeController::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Cover(parent, "WishingTreeGame", Color::FromBytes(216, 241, 255))->gameObject();
    root->AddComponent<CanvasGroup>();
    Picture(root, "Tree", "wishing_tree/tree", {0, 0}, {1920, 1080})->SetRaycastTarget(false);
    GameObject* ribbon = Picture(root, "Ribbon", "ui/title_ribbon", {0, 440}, {900, 120})->gameObject();
    Text* title = Label(ribbon, "Title", "", 52, {0, 6}, {780, 96});
    Localize(title, "wishing_tree_intro");
    ShrinkToFit(title, 40);
    // The row starts with no width and its layout off; Awake widens it through Arrange once it
    // holds cards.
    auto* row = Rect(root, "Wishes", {0, -170}, {0, 430});
    row->gameObject()->AddComponent<CustomLayout>()->SetEnabled(false);
    auto* game = root->AddComponent<WishingTreeController>();
    game->_BigCatContainer = row;
    root->AddComponent<UIActivator>();
    root->SetActive(false);
    return root;
}

}  // namespace Nilo::GachaponGame::WishingTree
