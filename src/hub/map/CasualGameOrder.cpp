/*
 * Pairs the cards with their games by position in the list, then gives each card the sibling index
 * of its game in the remote order. A shorter list simply leaves games without a card.
 */
#include "hub/map/CasualGameOrder.h"

#include <map>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Log.h"
#include "services/RemoteConfigValues.h"

namespace Nilo {

using namespace engine;

void CasualGameOrder::Apply() {
    std::map<Enums::MainGames, RectTransform*> cards;
    if (_MainCasualGames.size() > 0) cards[Enums::MainGames::VodirivAdiro_Boba] = _MainCasualGames[0].get();
    if (_MainCasualGames.size() > 1) cards[Enums::MainGames::FrogSling] = _MainCasualGames[1].get();
    const auto& order = RemoteConfigValues.MainGameOrder;
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        // A game without a card is logged and skipped, but its place still counts: a card listed
        // second gets index 1 even if the first was skipped.
        auto it = cards.find(order[i]);
        if (it == cards.end() || !it->second) {
            Log::Error("Game " + std::string(EnumNames<Enums::MainGames>::ToName(order[i])) +
                       " not found in _MainCasualGames mapping.");
            continue;
        }
        it->second->gameObject()->SetSiblingIndex(i);
    }
}

}  // namespace Nilo
