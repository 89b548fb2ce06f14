#pragma once

#include <memory>
#include <string>

#include "platform/system/Json.h"

namespace Nilo {

// A plain named counter: {"Value": n}.
class Stat {
public:
    Stat() = default;
    Stat(std::string name, int value) : Name(std::move(name)), Value(value) {}
    virtual ~Stat() = default;

    std::string Name;  // the StatType name
    int Value = 0;

    void IncrementValue() { ++Value; }

    virtual engine::JsonValue ToJSON() const;
    virtual std::unique_ptr<Stat> Clone() const;

    // Nothing when the node has no "Value".
    static std::unique_ptr<Stat> FromJSON(const engine::JsonValue& node);

protected:
    Stat(const Stat&) = default;
    Stat& operator=(const Stat&) = default;
};

}  // namespace Nilo
