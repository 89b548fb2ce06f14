#pragma once

#include "platform/engine/Math.h"

namespace engine {

class GameObject;

// What a UI object takes from its ancestors: canvas-group alpha, interactability and raycast
// blocking, and the clip rectangle of the masks above it.
struct InheritedState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;

    // The state of `go`, its own groups and masks included.
    static InheritedState Of(const GameObject& go);
    // Adds the groups and masks of `go`, a child of the object this state belongs to.
    void Enter(const GameObject& go);

    bool ClipContains(Vec2 point) const;
};

}  // namespace engine
