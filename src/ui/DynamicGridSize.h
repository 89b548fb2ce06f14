#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class ContentSizeFitter;
class GridLayoutGroup;
}  // namespace engine

// Sets its grid's row or column count to as many cells as fit its rect, for a grid that grows in
// the other direction.
class DynamicGridSize : public engine::Component {
public:
    engine::Ref<engine::GridLayoutGroup> grid;
    engine::Ref<engine::ContentSizeFitter> fitter;
    bool initialized = false;
    int _MinimumColumns = -1, _MinimumRows = -1;

    void Refit();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Subscription sizeSubscription_;
};
