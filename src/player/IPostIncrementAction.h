#pragma once

namespace Nilo {

class GameTracker;

// A counter that reacts to its own raise; the tracker runs it after every raise.
class IPostIncrementAction {
public:
    virtual ~IPostIncrementAction() = default;
    virtual void AfterIncrement(GameTracker& tracker) = 0;
};

}  // namespace Nilo
