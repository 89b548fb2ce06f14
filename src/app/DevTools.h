#pragma once

#include "platform/engine/Input.h"
#include "platform/system/StaticResets.h"

namespace Nilo {

// The developer and test tools of a desktop test build. They exist only when the program is
// started with --dev-tools: without it no tool object is made and the tool keys do nothing.
class DevTools {
public:
    static inline bool on = false;

    // Turns the tools on for this run: says so in the log and puts up the marked developer
    // panel, kept across scene loads.
    static void Start();
    // A tool key pressed this frame; a key typed into a text field (a name, a search) is not one.
    static bool ToolKeyDown(engine::KeyCode key);

    static void ResetStatics() { on = false; }
    TAMBREL_STATICS_RESET(ResetStatics);
};

}  // namespace Nilo
