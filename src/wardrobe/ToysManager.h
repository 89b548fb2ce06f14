#pragma once

#include <memory>
#include <vector>

#include "app/SingletonComponent.h"
#include "player/Item.h"

namespace Nilo {

// The toys the claw machine wins and the shelf shows.
class ToysManager : public SingletonComponent<ToysManager> {
public:
    std::vector<std::shared_ptr<Item>> _AllItems;

    bool HasBoughtAnyToy() const;
};

}  // namespace Nilo
