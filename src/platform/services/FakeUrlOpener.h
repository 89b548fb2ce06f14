#pragma once

#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace engine::services {

// The opener for tests: keeps every address opened, refuses as the real one does.
class FakeUrlOpener final : public UrlOpener {
public:
    std::vector<std::string> opened;
    std::vector<std::string> refused;

    bool Open(const std::string& url) override {
        (IsAllowed(url) ? opened : refused).push_back(url);
        return IsAllowed(url);
    }
};

}  // namespace engine::services
