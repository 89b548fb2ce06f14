#pragma once

#include <cstddef>
#include <mutex>
#include <string>

#include "platform/engine/Component.h"

namespace Nilo {

// Collects the game's log while it is enabled, to copy to the clipboard for a bug report: each
// message with its type and the calls that logged it. It keeps the newest messages only, up to
// `maxCharacters`, so a long session cannot grow it without end.
class Logs : public engine::Component {
public:
    std::size_t maxCharacters = 200000;

    void CopyToClipboard() const;
    std::string Collected() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Add(const std::string& entry);

    mutable std::mutex mutex_;  // lines may be logged from worker threads
    std::string text_;
    int sink_ = -1;
};

}  // namespace Nilo
