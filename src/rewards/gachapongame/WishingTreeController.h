#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "player/Structs.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Nilo::GachaponGame::WishingTree {

// Lays its children out left to right each time it is enabled, and sizes itself round them.
class CustomLayout : public engine::Component {
public:
    float leftPadding = 30;
    float rightPadding = 30;
    float spacing = 10;

    void Arrange();

protected:
    void OnEnable() override { Arrange(); }
};

// A wish card hanging from the tree: one entry of the prize, its wish and a button to pick it.
class BigCat : public engine::Component {
public:
    engine::Ref<engine::Text> _DescriptionText;
    engine::Ref<engine::Image> _IconImg;
    engine::Ref<engine::Button> _ChooseBtn;
    // What picking this card grants: the tree's prize with this card's entry alone.
    Structs::Prize prize;

    static engine::GameObject* Build(engine::GameObject* parent);
};

// The wishing-tree prize game: one wish card per entry of the prize, the song's in the middle; the
// card the player picks is all that is granted.
class WishingTreeController : public engine::Component {
public:
    static constexpr float FadeSeconds = 0.25f;
    static constexpr float HiddenY = 900;

    engine::Prefab _BigCat = &BigCat::Build;
    engine::Ref<engine::RectTransform> _BigCatContainer;
    std::map<std::string, std::vector<std::string>> wishes;
    Structs::Prize prize;

    void SetWishes();
    // A random wish key of the category; empty for a category the tree does not know.
    std::string GetRandomWishByCategory(const std::string& category) const;
    // The wish category of a reward: "Songs", "Gold", "Clovers", "Collections" or "Tickets".
    static std::string CategoryOf(const Structs::RewardKind& kind);
    void Pick(BigCat& card);
    const std::vector<engine::Ref<BigCat>>& cards() const { return cards_; }

    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<BigCat>> cards_;
    bool picked_ = false;
};

}  // namespace Nilo::GachaponGame::WishingTree
