#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "player/Item.h"

namespace engine {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace Nilo {

// One cell of the closet's lists: a piece or a set with its icon, title and price, and either a
// buy (try) button or, once owned, a wear toggle.
class OutfitItem : public engine::Component {
public:
    engine::Ref<engine::Image> _Img;
    std::shared_ptr<Item> _Item;
    engine::Ref<engine::Text> _Title, _DiscountText, _PriceText;
    engine::Ref<engine::Button> _Info;
    engine::Ref<engine::Image> _Icon;
    engine::Ref<engine::Toggle> _Select;
    engine::Ref<engine::Text> _SelectText;
    engine::Ref<engine::Button> _Buy;
    engine::Ref<engine::GameObject> _Discount, _Badge, _New, _SelectedOutline;
    std::function<void()> OnUpdate;
    bool initInfo = false;
    bool initDiscount = false;

    void SetBuyText(const std::string& text);
    void ShowToggle();
    void SetDiscount(const std::string& text);
    void HideDiscount();
    void Visible(bool shown);
    // The buy button does only this from now on.
    void SetBuyAction(std::function<void()> action);

    // The cell template of the lists.
    static OutfitItem* Build(engine::GameObject* parent);

protected:
    void OnEnable() override;
};

// Marks a list holder of the closet's tabs with the category its cells show (None: the sets).
class OutfitShopHolder : public engine::Component {
public:
    Enums::OutfitCategory _Category = Enums::OutfitCategory::None;
};

}  // namespace Nilo
