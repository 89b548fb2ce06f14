/*
 * Decides from the text before the first colon, in any letter case, whether an address may be
 * opened.
 */
#include "platform/services/UrlOpener.h"

#include <algorithm>
#include <cctype>

namespace engine::services {

bool UrlOpener::IsAllowed(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const std::string rest = url.substr(colon + 1);
    if (scheme == "mailto") return !rest.empty();
    return (scheme == "http" || scheme == "https") && rest.size() > 2 && rest.rfind("//", 0) == 0;
}

}  // namespace engine::services
