#include "platform/system/Log.h"

namespace {

// Many tests feed bad input on purpose; they read the log through LogCapture, so the echo to
// stderr would only bury real failures.
const bool quiet = (engine::Log::SetEcho(false), true);

}  // namespace
