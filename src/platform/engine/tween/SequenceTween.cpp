/*
 * Keeps a list of timed items and plays them by moving a cursor along the timeline. The building
 * calls fill items_ and stretch duration until the sequence starts; Begin() then turns the item
 * times into marks_. Render() converts a loop and position into a time on the timeline, and
 * MoveTo() walks the cursor there mark by mark through StepForward() or StepBackward(), which seek
 * the nested tweens and fire the callbacks. A callback may kill the sequence, so the loops stop
 * once they see killed set.
 */
#include "platform/engine/tween/SequenceTween.h"

#include <algorithm>

#include "platform/engine/tween/TweenManager.h"
#include "platform/system/Log.h"

namespace engine {

bool SequenceTween::CanBuild(const char* what) const {
    if (!started) return true;
    Log::Warning(std::string("A sequence that has started cannot take more (") + what + ")");
    return false;
}

bool SequenceTween::CanNest(TweenCore& tween) const {
    if (tween.killed || tween.started || tween.parent) {
        Log::Warning("A tween that is running, gone or already in a sequence cannot be put in one");
        return false;
    }
    // Walks up through the parents to catch indirect cycles too: with A inside B, putting B into A
    // is refused when the walk from A reaches B.
    for (const TweenCore* s = this; s; s = s->parent)
        if (s == &tween) {
            Log::Warning("A sequence cannot be put inside itself");
            return false;
        }
    return true;
}

bool SequenceTween::Insert(double at, TweenCore& tween) {
    if (!CanBuild("a tween") || !CanNest(tween)) return false;
    if (tween.endless()) {
        Log::Warning("A tween with endless loops was put in a sequence; it plays one loop there");
        tween.loops = 1;
    }
    if (tween.speedBased) {
        Log::Warning("A speed-based tween was put in a sequence; its speed is used as its duration");
        tween.speedBased = false;
    }
    manager_.Nest(tween, *this);
    at = std::max(0.0, at);
    Item item;
    item.at = at;
    // Read only after loops and speedBased are settled above, because the item keeps this length
    // from here on.
    item.length = tween.FullDuration();
    item.tween = &tween;
    items_.push_back(std::move(item));
    duration = std::max(duration, at + items_.back().length);
    lastInsertAt_ = at;
    return true;
}

void SequenceTween::Append(TweenCore& tween) {
    Insert(duration, tween);
}

void SequenceTween::Join(TweenCore& tween) {
    Insert(lastInsertAt_, tween);
}

void SequenceTween::Prepend(TweenCore& tween) {
    if (!CanBuild("a tween") || !CanNest(tween)) return;
    // Shift() needs the length before Insert() has cut an endless tween to one loop, so that one
    // loop is worked out here.
    double length = tween.endless() ? tween.delay + tween.duration : tween.FullDuration();
    Shift(length);
    Insert(0, tween);
    // Put first, so that at time 0 it comes before what was there.
    std::rotate(items_.begin(), items_.end() - 1, items_.end());
}

void SequenceTween::AppendInterval(double seconds) {
    if (CanBuild("an interval")) duration += std::max(0.0, seconds);
}

void SequenceTween::PrependInterval(double seconds) {
    if (CanBuild("an interval")) Shift(std::max(0.0, seconds));
}

void SequenceTween::InsertCallback(double at, std::function<void()> callback) {
    if (!CanBuild("a callback")) return;
    Item item;
    item.at = std::max(0.0, at);
    item.callback = std::move(callback);
    duration = std::max(duration, item.at);
    items_.push_back(std::move(item));
}

void SequenceTween::PrependCallback(std::function<void()> callback) {
    InsertCallback(0, std::move(callback));
    // Once started, InsertCallback() has added nothing, and rotating would move an unrelated item
    // to the front or step before the start of an empty list.
    if (!started) std::rotate(items_.begin(), items_.end() - 1, items_.end());
}

void SequenceTween::Shift(double seconds) {
    for (auto& item : items_) item.at += seconds;
    duration += seconds;
    // Moves along with the items so that Join() still lines up with the tween put in last.
    lastInsertAt_ += seconds;
}

void SequenceTween::ForEachChild(const std::function<void(TweenCore&)>& visit) {
    for (auto& item : items_)
        if (item.tween) visit(*item.tween);
}

void SequenceTween::Begin() {
    marks_.clear();
    for (auto& item : items_) {
        marks_.push_back(item.at);
        if (item.tween) marks_.push_back(item.at + item.length);
    }
    std::sort(marks_.begin(), marks_.end());
    marks_.erase(std::unique(marks_.begin(), marks_.end()), marks_.end());
}

void SequenceTween::Render(double position, int loop, bool callbacks) {
    if (loop != cursorLoop_) {
        // A yoyo turns round where it stands; other loops start again from the beginning.
        if (loopType != LoopType::Yoyo) RenderStart();
        // Has to follow RenderStart(), which sets cursorLoop_ back to 0.
        cursorLoop_ = loop;
    }
    // A backwards loop mirrors the time: with duration 4, position 1 moves the cursor to 3.
    MoveTo(backwardsLoop(loop) ? duration - position : position, callbacks);
}

void SequenceTween::RenderStart() {
    RewindChildren();
    cursor_ = 0;
    cursorLoop_ = 0;
    fresh_ = true;
}

void SequenceTween::RewindChildren() {
    // Last first, so where tweens share a property the earliest one's start value is what remains.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->tween && !it->tween->killed) it->tween->Rewind();
}

void SequenceTween::MoveTo(double to, bool callbacks) {
    double from = cursor_;
    // Equal times count as forward, so a first render at position 0 still reaches the items at
    // time 0.
    if (to >= from) {
        // With marks 0, 1 and 3, going from 0.5 to 2 takes two steps, 0.5 to 1 and 1 to 2. A mark
        // exactly at the target is left to the last step.
        for (auto m = std::upper_bound(marks_.begin(), marks_.end(), from); m != marks_.end() && *m < to;
             ++m) {
            StepForward(from, *m, callbacks);
            if (killed) return;
            from = *m;
        }
        StepForward(from, to, callbacks);
    } else {
        auto m = std::lower_bound(marks_.begin(), marks_.end(), from);
        while (m != marks_.begin() && *(m - 1) > to) {
            --m;
            StepBackward(from, *m, callbacks);
            if (killed) return;
            from = *m;
        }
        StepBackward(from, to, callbacks);
    }
}

void SequenceTween::StepForward(double from, double to, bool callbacks) {
    for (auto& item : items_) {
        if (item.tween) {
            TweenCore& child = *item.tween;
            if (child.killed || to < item.at) continue;
            // A child whose end is already behind the cursor is left alone only if it is complete;
            // otherwise it is still brought to its end.
            if (from >= item.at + item.length && child.complete) continue;
            if (child.TargetGone()) {
                manager_.Kill(child, true);
                continue;
            }
            child.SeekLocal(std::min(to - item.at, item.length), callbacks);
        } else {
            // A step leaves out its start time and includes its end, so a callback at 1 fires
            // going from 0.5 to 1 but not again from 1 to 2. While fresh_ is set the start counts
            // too, or a callback at 0 would never fire.
            bool reached = fresh_ ? from <= item.at : from < item.at;
            if (callbacks && reached && item.at <= to) Fire(item.callback);
        }
        if (killed) return;
    }
    fresh_ = false;
    cursor_ = to;
}

void SequenceTween::StepBackward(double from, double to, bool callbacks) {
    // Goes through the items last first, so where children share a property the earlier one writes
    // last.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        Item& item = *it;
        if (item.tween) {
            TweenCore& child = *item.tween;
            if (child.killed || !child.started || from <= item.at || to >= item.at + item.length) continue;
            if (child.TargetGone()) {
                manager_.Kill(child, true);
                continue;
            }
            child.SeekLocal(std::max(0.0, to - item.at), false);
        } else if (callbacks && to <= item.at && item.at < from) {
            // The mirror of the forward rule: the step's end counts and its start does not, so a
            // callback at the turning point does not fire twice.
            Fire(item.callback);
        }
        if (killed) return;
    }
    // fresh_ stays as it is, so a callback at 0 that fired on the way back is not repeated when
    // the next loop goes forward.
    cursor_ = to;
}

}  // namespace engine
