#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Nilo {

class ProductData;

// A shop row for one product. A freebie (a product paid by rewarded ads) shows its ads watched
// out of its goal; the ad that meets the goal grants the prize once and the row hides for good.
// A product with no road to pay for it hides its row.
class IapShopDisplay : public engine::Component {
public:
    static constexpr const char* AdIcon = "<sprite=3> ";

    engine::Ref<engine::Text> titleText, descriptionText, priceText;
    engine::Ref<engine::Button> purchaseButton;
    std::shared_ptr<ProductData> item;

    void Setup();
    // The rewarded ad of this row paid.
    void OnFreebieAdWatched();

    // A row for the product under `parent`.
    static IapShopDisplay* Build(engine::GameObject* parent, std::shared_ptr<ProductData> product);

protected:
    void Awake() override;

private:
    void ShowProgress();

    bool listening_ = false;
};

}  // namespace Nilo
