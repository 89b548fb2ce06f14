#pragma once

#include "platform/services/ShareSheet.h"

namespace engine::services {

// A desktop has no share sheet: the content is written to the log and counts as shared, so the
// game's share road can be played through.
class LocalShareSheet final : public ShareSheet {
public:
    Task<ShareOutcome> Share(ShareContent content) override;
};

}  // namespace engine::services
