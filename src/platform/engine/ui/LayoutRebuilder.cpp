/*
 * Finds which subtree a change affects, queues it with the CanvasModule and lays it out when
 * asked. A rebuild walks the tree four times: calculate and control for widths, then the same for
 * heights. Calculate goes up from the children and Control goes down from the root, so the height
 * steps already see the final widths.
 */
#include "platform/engine/ui/LayoutRebuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/CanvasModule.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/LayoutInterfaces.h"

namespace engine {
namespace {

bool HasGroup(const GameObject& go) {
    auto* group = go.GetComponent<LayoutGroup>();
    return group && group->isActiveAndEnabled();
}

// Counts self-sizing components as well as groups, so an object that only fits itself can also be
// a layout root.
bool HasController(const GameObject& go) {
    for (auto& c : go.components())
        if (c->isActiveAndEnabled() && dynamic_cast<const ILayoutController*>(c.get())) return true;
    return false;
}

// Children's sizes are asked before their parent's: a group adds up what its children want.
void Calculate(RectTransform& rect, bool horizontal) {
    GameObject* go = rect.gameObject();
    if (!go->activeInHierarchy()) return;
    // Goes down only through active groups. Without one, the children's sizes do not add to this
    // object's, so they are not asked.
    if (HasGroup(*go))
        for (int i = 0; i < go->childCount(); ++i)
            if (auto* child = RectTransform::Of(go->GetChild(i))) Calculate(*child, horizontal);
    for (auto& c : go->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* element = dynamic_cast<ILayoutElement*>(c.get())) {
            if (horizontal)
                element->CalculateLayoutInputHorizontal();
            else
                element->CalculateLayoutInputVertical();
        }
    }
}

// Parents are set before their children, and an object's own size before its group places children.
void Control(RectTransform& rect, bool horizontal) {
    GameObject* go = rect.gameObject();
    // The walk ends at an object without an active controller, so a layout nested below a plain
    // object is not reached from here and needs its own mark.
    if (!go->activeInHierarchy() || !HasController(*go)) return;
    for (int selfPass = 1; selfPass >= 0; --selfPass) {
        for (auto& c : go->components()) {
            if (!c->isActiveAndEnabled()) continue;
            auto* controller = dynamic_cast<ILayoutController*>(c.get());
            if (!controller || controller->controlsSelf() != (selfPass == 1)) continue;
            if (horizontal)
                controller->SetLayoutHorizontal();
            else
                controller->SetLayoutVertical();
        }
    }
    for (int i = 0; i < go->childCount(); ++i)
        if (auto* child = RectTransform::Of(go->GetChild(i))) Control(*child, horizontal);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    auto* module = CanvasModule::Find();
    if (!module || !rect.gameObject()) return;
    RectTransform* root = &rect;
    // Climbs while each direct parent has an active group, since a new size here can change all of
    // them. For a label in group B inside group A on a plain panel, the root is A.
    for (RectTransform* parent = root->parentRect(); parent && HasGroup(*parent->gameObject());
         parent = parent->parentRect())
        root = parent;
    if (root == &rect && !HasController(*rect.gameObject())) return;  // nothing lays it out
    // The flag is true when a group above was found, and false when the object is queued for its
    // own controller.
    module->QueueLayout(*root, root != &rect);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    Rebuild(rect);
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
}

}  // namespace engine
