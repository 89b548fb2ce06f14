/*
 * Logs the text, the address and, if there is one, the file's path, then returns a finished task
 * that reports Shared through "desktop".
 */
#include "platform/services/LocalShareSheet.h"

#include "platform/system/Log.h"

namespace engine::services {

Task<ShareOutcome> LocalShareSheet::Share(ShareContent content) {
    Log::Info("Share: \"" + content.text + "\" " + content.url +
              (content.file.empty() ? std::string() : " with " + content.file.string()));
    return Task<ShareOutcome>::FromResult(ShareOutcome{ShareResult::Shared, "desktop"});
}

}  // namespace engine::services
