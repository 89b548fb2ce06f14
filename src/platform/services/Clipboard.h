#pragma once

#include <string>

namespace engine::services {

// The system clipboard (text). Main thread.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
};

}  // namespace engine::services
