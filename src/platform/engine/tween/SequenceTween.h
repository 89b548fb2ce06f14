#pragma once

#include <functional>
#include <vector>

#include "platform/engine/tween/TweenCore.h"

namespace engine {

// A timeline of nested tweens and callbacks. Things at the same time happen in the order they were
// put in; a long frame is cut at every start, end and callback it passes, so nothing is skipped
// or reordered. A sequence's own time runs linearly (it takes no ease); each nested tween eases itself.
class SequenceTween final : public TweenCore {
public:
    using TweenCore::TweenCore;

    // The building calls; each fails (logged) once the sequence has started or for a tween that
    // cannot be nested (already running, already nested, or this sequence itself).
    bool Insert(double at, TweenCore& tween);
    void Append(TweenCore& tween);
    void Join(TweenCore& tween);
    void Prepend(TweenCore& tween);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    void InsertCallback(double at, std::function<void()> callback);
    void PrependCallback(std::function<void()> callback);

    void ForEachChild(const std::function<void(TweenCore&)>& visit) override;

protected:
    void Begin() override;
    void Render(double position, int loop, bool callbacks) override;
    void RenderStart() override;

private:
    struct Item {
        double at = 0;
        double length = 0;
        TweenCore* tween = nullptr;  // owned by the manager; dies with this sequence
        std::function<void()> callback;
    };

    bool CanBuild(const char* what) const;
    bool CanNest(TweenCore& tween) const;
    void Shift(double seconds);
    void MoveTo(double to, bool callbacks);
    void StepForward(double from, double to, bool callbacks);
    void StepBackward(double from, double to, bool callbacks);
    void RewindChildren();

    std::vector<Item> items_;
    std::vector<double> marks_;  // every start, end and callback time, sorted
    double lastInsertAt_ = 0;
    double cursor_ = 0;
    int cursorLoop_ = 0;
    bool fresh_ = true;  // at the start of a loop: things at time 0 are still to come
};

}  // namespace engine
