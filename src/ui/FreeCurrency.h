#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/tween/TweenHandle.h"

// Hides its object, within about a second, once none of its direct children is shown.
class FreeCurrency : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override { check_.Kill(); }

private:
    void Check();

    engine::TweenHandle check_;
};
