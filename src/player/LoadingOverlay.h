#pragma once

#include <string_view>

namespace Nilo {

// The persistent loading overlay (LoadingUIManager), shown and hidden when it exists. Reached
// through here because the overlay's header brings in the UI text element, whose name clashes
// with the system's text helpers that the account code also uses.
class LoadingOverlay {
public:
    static void Open(std::string_view key);
    static void Close();
};

}  // namespace Nilo
