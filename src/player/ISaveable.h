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
    // The level-save text was replaced (a merge with the cloud copy): read the section again.
    virtual void ReloadSection() {}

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
