#pragma once

#include <memory>
#include <string>

#include "wordgames/JSONNode.h"

namespace Vesko {

class SaveManager;

// A game mode that owns a section of the level-save text.
class ISaveable {
public:
    // The section key.
    virtual std::string SaveId() const = 0;
    // The section. Null means "nothing to save now": a section stored earlier is then kept.
    virtual JSONNode Save() = 0;
    // The level-save text was replaced under the running mode (an account merge took another
    // device's text): take up this section's state, so that the next Save writes it and not the
    // state played before. Null when the new text holds no such section.
    virtual void Reload(const JSONNode& section) = 0;

protected:
    ISaveable() : life_(std::make_shared<ISaveable*>(this)) {}
    // A copy is a mode of its own, registered only when it registers itself.
    ISaveable(const ISaveable&) : ISaveable() {}
    ISaveable& operator=(const ISaveable&) { return *this; }
    virtual ~ISaveable() = default;

private:
    friend class SaveManager;
    // The registry holds only weak handles to this, so a mode destroyed without deregistering
    // is skipped instead of being called.
    std::shared_ptr<ISaveable*> life_;
};

}  // namespace Vesko
