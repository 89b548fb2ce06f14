#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Nilo {

// Key Space (or go): asks the capsule machine for three-prize rolls, one a frame, up to
// `maxAttempts` times, logging each; the first failure is logged and ends the run.
class StressTest : public engine::Component {
public:
    int maxAttempts = 100000;

    void go();
    bool running() const { return running_; }

protected:
    void Update() override;

private:
    engine::Routine Run();
    bool running_ = false;
};

}  // namespace Nilo
