#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Text;
class DateTime;
}  // namespace engine

// A clock: its text shows the local time, as "3:05 PM".
class DisplayLocalTime : public engine::Component {
public:
    engine::Ref<engine::Text> _Text;

    static std::string Format(const engine::DateTime& local);

protected:
    void Awake() override;
    void Update() override;
};
