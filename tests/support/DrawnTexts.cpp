/*
 * Reads back the texts on screen from the canvas draw list. ForEachDrawnText updates the canvases,
 * walks the list in draw order, turns each text item into screen pixels with Place and drops those
 * that Covers finds under a later item. The search and the listing both go through that one walk,
 * so they agree on what counts as drawn, and ShownText and ReadsAs give the string that is
 * compared or printed.
 */
#include "support/DrawnTexts.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasModule.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Strings.h"

namespace testing_support {

namespace {

// Where a drawn item lies on the screen.
struct OnScreen {
    engine::Vec2 centre;
    engine::Rect rect;
    bool visible = false;  // some of it is on the screen
};

// Corners of a world-space item go through the main camera; when there is none, they are taken as
// screen points as they stand.
OnScreen Place(const engine::DrawItem& item) {
    engine::Vec2 sum{};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    const engine::Camera* camera = item.worldSpace ? engine::Camera::main() : nullptr;
    for (engine::Vec2 corner : item.corners) {
        engine::Vec2 p = corner;
        if (camera) {
            engine::Vec3 s = camera->WorldToScreenPoint({corner.x, corner.y, 0});
            p = {s.x, s.y};
        }
        sum = sum + p;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    // The centre is the mean of four corners. The edge tests are strict, so an item that ends
    // exactly at x = 0 is not visible.
    return {sum * 0.25f, engine::Rect{minX, minY, maxX - minX, maxY - minY},
            maxX > 0 && minX < w && maxY > 0 && minY < h};
}

// An opaque picture drawn later lies over the point. Its outer tenth on each side does not count:
// rounded corners and soft edges let what is under them show.
bool Covers(const engine::DrawItem& item, engine::Vec2 point) {
    if (item.kind != engine::DrawItem::Kind::Mesh || item.color.a < 0.95f) return false;
    engine::Rect r = Place(item).rect;
    // A 200 by 100 picture at (0, 0) covers only points with x from 20 to 180 and y from 10 to 90.
    engine::Rect inner{r.x + r.width * 0.1f, r.y + r.height * 0.1f, r.width * 0.8f, r.height * 0.8f};
    if (!inner.Contains(point)) return false;
    return !item.clipped || item.worldSpace || item.clip.Contains(point);
}

}  // namespace

std::string ShownText(const engine::Text& text) {
    std::string out;
    for (const auto& run : text.runs())
        for (char32_t c : run.text) engine::Strings::AppendUtf8(out, c);
    if (text.upperCase())
        std::transform(out.begin(), out.end(), out.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

bool ReadsAs(const engine::Text& text, std::string_view wanted) {
    std::string shown = ShownText(text);
    // In capitals, "Play" and "PLAY" both match a text that shows PLAY; otherwise case counts. The
    // sizes are compared first because the loop indexes both strings.
    if (!text.upperCase()) return shown == wanted;
    if (shown.size() != wanted.size()) return false;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(wanted[i])) != static_cast<unsigned char>(shown[i]))
            return false;
    return true;
}

void ForEachDrawnText(const std::function<void(const engine::Text&, engine::Vec2)>& visit) {
    // Must come before the list is built, so that the items carry the layout of this moment.
    engine::Canvas::ForceUpdateCanvases();
    engine::DrawList list;
    engine::CanvasModule::Get().BuildDrawList(list);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::DrawItem& item = list[i];
        if (item.kind != engine::DrawItem::Kind::Text || !item.object || item.color.a <= 0.001f) continue;
        auto* text = item.object->GetComponent<engine::Text>();
        if (!text) continue;
        OnScreen place = Place(item);
        if (!place.visible) continue;
        bool covered = false;
        // Items earlier in the list lie beneath this one, so the search starts after it. Only the
        // centre is tested: a text with one end covered is still visited.
        for (std::size_t j = i + 1; j < list.size() && !covered; ++j) covered = Covers(list[j], place.centre);
        if (!covered) visit(*text, place.centre);
    }
}

std::optional<engine::Vec2> FindDrawnText(std::string_view text) {
    std::optional<engine::Vec2> found;
    ForEachDrawnText([&](const engine::Text& drawn, engine::Vec2 centre) {
        if (ReadsAs(drawn, text)) found = centre;  // the last one drawn is on top
    });
    return found;
}

std::string DrawnTextList() {
    std::string out = "drawn texts:";
    ForEachDrawnText([&](const engine::Text& drawn, engine::Vec2) {
        if (std::string shown = ShownText(drawn); !shown.empty()) out += " \"" + shown + "\"";
    });
    return out;
}

}  // namespace testing_support
