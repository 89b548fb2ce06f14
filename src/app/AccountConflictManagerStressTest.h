#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Nilo {

// Key S: runs many cloud/local profile merges one after another on the cloud and data folders
// of this run, logging how each ended.
class AccountConflictManagerStressTest : public engine::Component {
public:
    int numberOfSequentialTests = 100;
    float delayBetweenTests = 0.1f;

    bool running() const { return running_; }

protected:
    void Update() override;

private:
    engine::Routine Run();
    bool running_ = false;
};

}  // namespace Nilo
