#pragma once

#include "app/Enums.h"
#include "app/SingletonComponent.h"
#include "platform/engine/GameObject.h"

namespace Nilo {

// The hub's info buttons: each opens the generic popup that explains one currency.
class HomepageSetup : public SingletonComponent<HomepageSetup> {
public:
    void CoinExplanation();
    void PencilExplanation();
    void PaintExplanation();
    void CloverExplanation();
    void TicketExplanation();

    // The top bar's currency counters, each with its icon as the info button, under `parent`
    // (which gets this component).
    static HomepageSetup* BuildCounters(engine::GameObject* parent);
};

}  // namespace Nilo
