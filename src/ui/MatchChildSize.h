#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

// Keeps its own size to its first child's plus a margin, each time a fitter below it has fitted.
class MatchChildSize : public engine::Component {
public:
    engine::Vec2 _Excess;

protected:
    void Awake() override;

private:
    engine::Subscription fitted_;
};
