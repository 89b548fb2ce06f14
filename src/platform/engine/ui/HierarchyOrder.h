#pragma once

namespace engine {

class GameObject;

// Depth-first order of the scene tree (parents before children, siblings by index); the order UI
// draws in. Roots of different scenes follow the scenes' load order.
class HierarchyOrder {
public:
    // Negative when `a` comes before `b`, zero when they are the same object.
    static int Compare(const GameObject* a, const GameObject* b);
};

}  // namespace engine
