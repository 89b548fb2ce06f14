#pragma once

#include "platform/services/Clipboard.h"

namespace engine::services {

// A clipboard inside the game's process. It also serves tests: there is nothing to script.
class LocalClipboard final : public Clipboard {
public:
    void SetText(const std::string& text) override { text_ = text; }
    std::string GetText() const override { return text_; }

private:
    std::string text_;
};

}  // namespace engine::services
