#pragma once

// The texts a player sees, read from the draw list the renderer is given. Free of the test
// framework, so the benchmarks reach their screens with the same reading of the screen.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace engine {
class Text;
}

namespace testing_support {

// What the player reads: the runs without their tags, in capitals when the text shows them so.
std::string ShownText(const engine::Text& text);
// The text reads exactly `wanted` (in capitals when it shows in capitals).
bool ReadsAs(const engine::Text& text, std::string_view wanted);
// Every drawn text with its centre on screen, in draw order, with layout up to date. Drawn:
// active, enabled, not fully transparent (its colour and its canvas groups), on screen, and its
// centre not under an opaque picture drawn after it (a screen opened over it).
void ForEachDrawnText(const std::function<void(const engine::Text&, engine::Vec2 centre)>& visit);
// The centre on screen of the topmost drawn text that reads exactly `text`.
std::optional<engine::Vec2> FindDrawnText(std::string_view text);
// Every drawn text, quoted, on one line (for failure messages).
std::string DrawnTextList();

}  // namespace testing_support
