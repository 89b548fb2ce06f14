#pragma once

#include <string>
#include <string_view>

#include "host/HeadlessHost.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace testing_support {

// Plays the UI as the player would, through the headless host's injected pointer: objects are
// named by their path from a scene root ("Canvas/Panel/Buy").
class UiDriver {
public:
    explicit UiDriver(host::HeadlessHost& host) : host_(host) {}

    static engine::GameObject* Find(std::string_view path);
    // The centre of the object's rect on screen, with layout brought up to date.
    engine::Vec2 ScreenPoint(std::string_view path) const;
    // True when a tap at the object's centre would reach it (or one of its children).
    bool IsTappable(std::string_view path) const;
    // Taps the object's centre; false (and nothing tapped) when it is missing or covered.
    bool Tap(std::string_view path);
    // Drags from the object's centre by `by` screen pixels.
    bool Drag(std::string_view path, engine::Vec2 by, int steps = 10);
    // The text of the Text on the object, empty when there is none.
    static std::string ReadText(std::string_view path);

private:
    host::HeadlessHost& host_;
};

}  // namespace testing_support
