#pragma once

#include <deque>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/system/StaticResets.h"

namespace Nilo {

// Runs queued routines strictly one after another: the end-of-game pipeline, post-level ads,
// prize reveals, the account merge and the button double-tap guard share this one queue so their
// popups never overlap.
class CoroutineRunner : public engine::Component {
public:
    static inline engine::Ref<CoroutineRunner> instance;

    CoroutineRunner() = default;
    // A copied runner starts with an empty queue: queued routines belong to the one that runs them.
    CoroutineRunner(const CoroutineRunner& other) : Component(other) {}

    // end true: after everything queued; end false: next, right after the routine now running.
    void AddQueue(engine::Routine routine, bool end);
    // The callback runs, then holds the queue for one frame.
    void AddQueue(std::function<void()> callback, bool end);
    // A pause of scaled seconds in the queue.
    void EnqueueWait(float seconds);

    static void ResetStatics() { instance.Reset(); }
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Process();

    std::deque<engine::Routine> actions;
};

}  // namespace Nilo
