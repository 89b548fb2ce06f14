#pragma once

namespace Nilo {

// The start-up check of the app-services SDK (analytics events and crash reports).
class CrashReporting {
public:
    // Starts the SDK's dependency check; when it passes, the SDK's analytics collection is
    // switched on, else an error line names the status.
    static void Configure();
};

}  // namespace Nilo
