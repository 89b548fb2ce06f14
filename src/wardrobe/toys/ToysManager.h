#pragma once

#include <memory>
#include <vector>

#include "app/SingletonComponent.h"
#include "platform/engine/Event.h"

namespace Nilo {

class Toy;

// The toy catalogue in shelf order, and the toys still to win at the claw machine. A toy is owned
// when its id is among the profile's owned items.
class ToysManager : public SingletonComponent<ToysManager> {
public:
    std::vector<std::shared_ptr<Toy>> _AllItems;
    // The catalogue's toys not owned, in catalogue order.
    std::vector<std::shared_ptr<Toy>> notOwnedItemsCache;

    void UpdateNotOwnedItemsCache();
    // A uniformly drawn toy still to win, or null.
    std::shared_ptr<Toy> GetRandomItemNotOwned();
    // Up to `count` distinct toys still to win, in the order drawn.
    std::vector<std::shared_ptr<const Toy>> GetRandomItemsNotOwned(int count);
    int CountItemsNotOwned();
    bool HasBoughtAnyToy() const;
    // Adds the toys not owned yet to the owned items; the caller saves.
    void AddOwnedItems(const std::vector<std::shared_ptr<const Toy>>& toys);
    // The toy's place in the catalogue, or -1.
    int IndexOf(const Toy& toy) const;

protected:
    void Awake() override;

private:
    // Toys owned by another road (a cloud save taken over) leave the cache before a draw.
    void DropOwned();
    engine::Subscription reloaded_;
};

}  // namespace Nilo
