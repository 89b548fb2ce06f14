/*
 * Builds a currency counter from a pill picture, an icon and an amount label, then hands the icon
 * and label to a UIAttractor that drives them.
 */
#include "rewards/RewardCounters.h"

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/UIAttractor.h"
#include "ui/UiBuild.h"

namespace Nilo::RewardCounters {

using namespace engine;

UIAttractor* FlyInCounter(GameObject* parent, std::string name, std::string_view icon, Vec2 at, Vec2 size) {
    GameObject* pill = UiBuild::Picture(parent, std::move(name), "ui/currency_pill", at, size)->gameObject();
    const float h = size.y;
    // Offsets scale with the height h: at h = 100 the icon covers 20 to 100 from the pill's left
    // edge.
    Image* picture = UiBuild::Picture(pill, "Icon", icon, {-size.x / 2 + h * 0.6f, 0}, {h * 0.8f, h * 0.8f});
    Text* amount =
        UiBuild::Label(pill, "Amount", "0", h * 0.45f, {h * 0.3f, 0}, {size.x - h * 1.2f, h * 0.8f});
    amount->SetColor(kInk);
    auto* attractor = pill->AddComponent<UIAttractor>();
    attractor->_Target = RectTransform::Of(picture->gameObject());
    attractor->_CurrencySpr = picture->sprite();
    attractor->_CoinText = amount;
    return attractor;
}

}  // namespace Nilo::RewardCounters
