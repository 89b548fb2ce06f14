#pragma once

#include <functional>

#include "hub/map/MapBuilding.h"
#include "platform/engine/Event.h"
#include "platform/engine/ui/UiEvent.h"

namespace Nilo {

// A building that opens only once the player has what it needs: locked, a tap says what is
// missing; the first time it is found unlocked (at an enable, or after a cloud merge) and its
// presentation was never seen, the map presents it.
class LockableMapBuilding : public MapBuilding {
public:
    bool unlocked = false;

    // Runs the lock evaluation again (the cloud merge's reload).
    void Reload();
    bool PresentationSeen() const override { return TutorialSeen(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual void OpenUnlocked() = 0;
    virtual void OpenLocked() = 0;
    virtual bool TutorialSeen() const = 0;
    // Before the evaluation and after it, for what a kind adds.
    virtual void BeforeEvaluation() {}
    virtual void AfterEvaluation() {}

    engine::UiEvent<>::ListenerId listener = 0;

private:
    void Evaluate();
    engine::Subscription reload_;
};

}  // namespace Nilo
