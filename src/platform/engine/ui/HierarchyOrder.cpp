/*
 * Orders two objects by lifting the deeper one to the other's depth, then climbing from both until
 * their parents match. The siblings reached there decide.
 */
#include "platform/engine/ui/HierarchyOrder.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace engine {
namespace {
int Depth(const GameObject* go) {
    int d = 0;
    for (; go->parent(); go = go->parent()) ++d;
    return d;
}
}  // namespace

int HierarchyOrder::Compare(const GameObject* a, const GameObject* b) {
    if (a == b) return 0;
    int da = Depth(a), db = Depth(b);
    const GameObject* x = a;
    const GameObject* y = b;
    while (da > db) {
        x = x->parent();
        --da;
    }
    while (db > da) {
        y = y->parent();
        --db;
    }
    // One is an ancestor of the other: the ancestor comes first.
    if (x == y) return a == x ? -1 : 1;
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    // Both are roots here. Sibling indices compare only within one scene, so differing scene
    // handles decide first.
    if (!x->parent()) {
        int sx = x->scene().handle(), sy = y->scene().handle();
        if (sx != sy) return sx < sy ? -1 : 1;
    }
    return x->GetSiblingIndex() < y->GetSiblingIndex() ? -1 : 1;
}

}  // namespace engine
