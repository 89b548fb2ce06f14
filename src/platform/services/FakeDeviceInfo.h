/*
 * Answers each device query with a copy of a public field, so a change a test makes shows at the
 * next read.
 */
#pragma once

#include "platform/services/DeviceInfo.h"

namespace engine::services {

// A device for tests, described by its fields.
class FakeDeviceInfo final : public DeviceInfo {
public:
    std::string modelName = "Test Phone";
    std::string type = "Handheld";
    // Independent of osFamily: nothing derives one from the other, so a test that plays another
    // platform sets both.
    std::string os = "Android OS 14";
    std::string osFamily = "Android";
    std::string culture = "en-US";
    std::string id = "0123456789abcdef0123456789abcdef";

    std::string model() const override { return modelName; }
    std::string deviceType() const override { return type; }
    std::string operatingSystem() const override { return os; }
    std::string operatingSystemFamily() const override { return osFamily; }
    std::string cultureName() const override { return culture; }
    std::string uniqueId() const override { return id; }
};

}  // namespace engine::services
