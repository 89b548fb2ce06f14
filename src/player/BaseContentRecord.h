#pragma once

#include <string>

namespace Nilo {

// Authored content the player can own or choose, known by a stable id: the GUID text the
// profile stores.
class BaseContentRecord {
public:
    virtual ~BaseContentRecord() = default;

    std::string Id;
};

}  // namespace Nilo
