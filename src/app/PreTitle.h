#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Nilo {

// The boot scene's one job: let the screen settle in landscape, then move on to the title.
class PreTitle : public engine::Component {
public:
    static constexpr int FramesBeforeTitle = 10;

protected:
    void Start() override;

private:
    engine::Routine Boot();
};

}  // namespace Nilo
