#pragma once

#include <any>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/system/StaticResets.h"

namespace Nilo {

// The hand-over point for callbacks that arrive on other threads (the ad-mediation SDK's): they are
// queued under a lock from any thread and run on the main thread in the dispatcher's per-frame
// update. The queues exist from program start, so a callback posted before the first dispatcher
// is created waits for it instead of being lost.
class MainThreadDispatcher : public engine::Component {
public:
    static inline engine::Ref<MainThreadDispatcher> instance;

    using Action = std::function<void()>;
    using ActionWithArg = std::function<void(const std::any&)>;

    // Any thread.
    static void RunOnMainThread(Action action);
    static void RunOnMainThread(ActionWithArg action, std::any arg);

    // Drops the instance and everything still queued.
    static void ResetStatics();
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    void Awake() override;
    void Update() override;

private:
    // Callbacks without argument queued before a pass run before those with one. A callback queued
    // during the pass runs in the same pass. One that throws ends the pass: the rest stay queued,
    // in order, for the next frame.
    static void RunPass();
};

}  // namespace Nilo
