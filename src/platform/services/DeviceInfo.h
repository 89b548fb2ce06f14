#pragma once

#include <string>

namespace engine::services {

// What the game tells about the device (support mails, the language at first start, ids).
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    virtual std::string model() const = 0;
    virtual std::string deviceType() const = 0;             // "Desktop", "Handheld"
    virtual std::string operatingSystem() const = 0;        // name and version
    virtual std::string operatingSystemFamily() const = 0;  // "Linux", "Android"
    // The device's culture in language-region form ("en-US", "pt-BR"), or the language alone.
    virtual std::string cultureName() const = 0;
    // Stays the same for this installation.
    virtual std::string uniqueId() const = 0;
};

}  // namespace engine::services
