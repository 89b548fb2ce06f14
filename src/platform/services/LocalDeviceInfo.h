#pragma once

#include <filesystem>

#include "platform/services/DeviceInfo.h"

namespace engine::services {

// This computer, read once when made. The unique id lives in <data>/device-id, so each data folder
// is a device of its own.
class LocalDeviceInfo final : public DeviceInfo {
public:
    explicit LocalDeviceInfo(const std::filesystem::path& dataDir);

    std::string model() const override { return model_; }
    std::string deviceType() const override { return "Desktop"; }
    std::string operatingSystem() const override { return operatingSystem_; }
    std::string operatingSystemFamily() const override { return "Linux"; }
    std::string cultureName() const override { return culture_; }
    std::string uniqueId() const override { return uniqueId_; }

    // "pt_BR.UTF-8" -> "pt-BR", "de" -> "de"; "C", "POSIX" or nothing -> "en-US".
    static std::string CultureFromLocale(const std::string& locale);

private:
    std::string model_;
    std::string operatingSystem_;
    std::string culture_;
    std::string uniqueId_;
};

}  // namespace engine::services
