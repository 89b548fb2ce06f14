#pragma once

#include <string>

namespace engine::services {

// The system's URL and mail opener. Only http, https and mailto addresses are opened: a link
// from remote settings or a typed text must not start a program or open a local file.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False (with a warning line) when the address is refused or cannot be handed over.
    virtual bool Open(const std::string& url) = 0;

    static bool IsAllowed(const std::string& url);
};

}  // namespace engine::services
