/*
 * Builds an id digit by digit, drawing a new value from the system's random device for each one.
 */
#include "platform/services/RandomId.h"

#include <random>

namespace engine::services {

std::string RandomId::Hex(int digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    id.reserve(static_cast<std::size_t>(digits));
    for (int i = 0; i < digits; ++i) id += kHex[device() % 16];
    return id;
}

}  // namespace engine::services
