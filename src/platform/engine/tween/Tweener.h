/*
 * Joins a getter, a setter and a motion: the property is read once as the tween begins, and each
 * render writes what the motion gives for the eased position.
 */
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/tween/Motion.h"
#include "platform/engine/tween/TweenCore.h"
#include "platform/system/Log.h"

namespace engine {

// A tween of one property, read and written through a getter and a setter, moving as its motion says.
template <class V>
class Tweener final : public TweenCore {
public:
    Tweener(TweenManager& manager, std::function<V()> get, std::function<void(const V&)> set,
            std::unique_ptr<Motion<V>> motion)
        : TweenCore(manager), get_(std::move(get)), set_(std::move(set)), motion_(std::move(motion)) {}

protected:
    void Begin() override {
        // This comes first because a motion such as ValueMotion knows its length only once it has
        // the start value.
        motion_->Begin(get_(), relative);
        if (!speedBased) return;
        // Until here a speed-based duration holds a speed: length 10 at speed 5 becomes 2. A speed
        // of 0 or less gives 0.
        if (auto length = motion_->Length())
            duration = duration > 0 ? *length / duration : 0;
        else
            Log::Warning(
                "Only a tween that covers a distance can be speed-based; its speed was used as its duration");
    }
    void Render(double position, int loop, bool) override {
        set_(motion_->At(Eased(position, loop), loop, loopType == LoopType::Incremental));
    }

private:
    std::function<V()> get_;
    std::function<void(const V&)> set_;
    std::unique_ptr<Motion<V>> motion_;
};

}  // namespace engine
