#include "support/EngineTest.h"

namespace testing_support {

EngineTest::EngineTest() : host_(std::make_unique<host::HeadlessHost>()) {}

EngineTest::~EngineTest() {
    host_.reset();
    if (HasFailure())
        for (auto& line : log.Lines()) std::fprintf(stderr, "  log: %s\n", line.text.c_str());
}

}  // namespace testing_support
