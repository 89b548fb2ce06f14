/*
 * Swaps the heights of the kitchen and word tabs when the remote order puts word games first; an
 * empty order or another first category leaves the layout alone.
 */
#include "hub/map/GameCategoryOrder.h"

#include "platform/engine/ui/RectTransform.h"
#include "services/RemoteConfigValues.h"
#include "ui/TabController.h"

namespace Nilo {

using namespace engine;

void GameCategoryOrder::Apply() {
    const auto& order = RemoteConfigValues.GameCategories;
    if (order.empty() || order.front() != Enums::GameCategories::WordGames) return;
    if (_Casual) _Casual->SetAnchoredPosition({_Casual->anchoredPosition().x, _WordY});
    if (_Word) _Word->SetAnchoredPosition({_Word->anchoredPosition().x, _CasualY});
    if (_Tab) _Tab->ChangeTab(1, false, false);
}

}  // namespace Nilo
