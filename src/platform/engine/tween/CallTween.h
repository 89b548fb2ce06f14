#pragma once

#include <functional>

#include "platform/engine/tween/TweenCore.h"

namespace engine {

// A delayed call: a tween of nothing whose loops end in the call. A repeating call also calls
// when its first delay is over.
class CallTween final : public TweenCore {
public:
    CallTween(TweenManager& manager, std::function<void()> call, bool callAtStart)
        : TweenCore(manager), call_(std::move(call)), callAtStart_(callAtStart) {}

protected:
    void Begin() override {
        if (callAtStart_) Fire(call_);
    }
    void Render(double, int, bool) override {}
    void LoopEnded() override { Fire(call_); }

private:
    std::function<void()> call_;
    bool callAtStart_;
};

}  // namespace engine
