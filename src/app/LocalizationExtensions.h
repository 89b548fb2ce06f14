#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/engine/ui/Text.h"

namespace Nilo {

// Puts localized texts into text elements. Each does nothing while no localization manager
// exists; a key without any text leaves the element empty.
class LocalizationExtensions {
public:
    static void SetLocalizedText(engine::Text& element, std::string_view key);
    static void SetLocalizedText(engine::Text& element, std::string_view key,
                                 std::span<const std::string> args);
    // The key's text; the fallback while no localization manager exists or no table has the key
    // (authored content names its own text beside its key).
    static std::string GetLocalizedText(std::string_view key, std::string_view fallback = {});
    // The key's text followed directly by the suffix.
    static void SetLocalizedTextAddition(engine::Text& element, std::string_view key,
                                         std::string_view suffix);
};

}  // namespace Nilo
