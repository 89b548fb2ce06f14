/*
 * Fills and builds one reward row, an icon with an amount below it; Build wires the children that
 * Set later writes to.
 */
#include "rewards/GachaReward.h"

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Culture.h"
#include "platform/system/Strings.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

// An amount of 0 or less hides the number, while 1 is still shown. The invariant culture keeps the
// digits the same on any device language.
void GachaReward::Set(std::string_view sprite, int amount) {
    if (_Amount) {
        _Amount->SetActive(amount > 0);
        if (auto* text = _Amount->GetComponent<Text>())
            text->SetText(Strings::FormatNumber(amount, Culture::Invariant()));
    }
    if (_Icon) _Icon->SetSprite(Sprite::Load(sprite));
}

GachaReward* GachaReward::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* row = Picture(parent, "Reward", "ui/glow", {}, {260, 300})->gameObject();
    row->GetComponent<Image>()->SetRaycastTarget(false);
    auto* element = row->AddComponent<LayoutElement>();
    // The preferred size repeats the picture's own 260 by 300, so both sizes have to be changed
    // together.
    element->SetPreferredWidth(260);
    element->SetPreferredHeight(300);
    Image* icon = Picture(row, "Icon", "ui/item_placeholder", {0, 30}, {180, 180});
    icon->SetRaycastTarget(false);
    Label(row, "Amount", "", 56, {0, -115}, {260, 70});
    auto* reward = row->AddComponent<GachaReward>();
    // Found by name, so it has to match the label made above.
    reward->_Amount = row->Find("Amount");
    reward->_Icon = icon;
    return reward;
}

}  // namespace Nilo
