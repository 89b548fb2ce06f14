#pragma once

#include <string>

#include "platform/services/UrlOpener.h"

namespace engine::services {

// Hands an allowed address to the desktop's opener program (xdg-open), started directly with the
// address as its one argument: no shell ever reads it.
class LocalUrlOpener final : public UrlOpener {
public:
    explicit LocalUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool Open(const std::string& url) override;

private:
    std::string program_;
};

}  // namespace engine::services
