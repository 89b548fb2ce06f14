/*
 * Sets up and tears down the engine around each test: the statics are reset, the folders and
 * service doors pointed at the temporary data folder, and only then is the host made.
 */
#include "support/EngineTest.h"

#include "platform/services/ServiceDoors.h"
#include "platform/system/Clock.h"
#include "platform/system/CrashLog.h"
#include "platform/system/Folders.h"
#include "platform/system/MemoryPreferenceStore.h"
#include "platform/system/PlayerPrefs.h"
#include "platform/system/Random.h"
#include "platform/system/StaticResets.h"

namespace testing_support {

void ResetSystemStatics() {
    engine::StaticResets::ResetAll();
}

EngineTest::EngineTest() {
    ResetSystemStatics();
    engine::Folders::Configure(dataDir.path());
    engine::services::ServiceDoors::Configure({dataDir.path(), dataDir.path() / "cloud", false, {}});
    host_ = std::make_unique<host::HeadlessHost>();
}

EngineTest::~EngineTest() {
    // The host is destroyed before the statics are reset, the reverse of the set-up.
    host_.reset();
    ResetSystemStatics();
    if (HasFailure())
        for (auto& line : log.Lines()) std::fprintf(stderr, "  log: %s\n", line.text.c_str());
}

}  // namespace testing_support
