#pragma once

#include <string>

namespace engine::services {

// Ids and tokens of the local doors, drawn from the system's entropy (never from the game's
// seeded generator, whose sequence tests and replays rely on).
class RandomId {
public:
    // `digits` lower-case hexadecimal digits.
    static std::string Hex(int digits);
};

}  // namespace engine::services
