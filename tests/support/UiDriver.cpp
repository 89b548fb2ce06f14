/*
 * Turns object paths into pointer input for the headless host. A path is looked up among the
 * loaded scene roots, its rect's centre becomes a screen point, and the event system is asked what
 * lies there. Tap and Drag send input after that check has passed, so a covered or inactive object
 * gives false.
 */
#include "support/UiDriver.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace testing_support {

using namespace engine;

GameObject* UiDriver::Find(std::string_view path) {
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    GameObject* found = nullptr;
    // "Canvas/Panel/Buy" looks for "Panel/Buy" under a root named "Canvas". A root of that name
    // without the rest leaves found null, so a later root of the same name still gets its turn.
    ForEachLoadedRoot([&](GameObject& root) {
        if (!found && root.name == rootName) found = rest.empty() ? &root : root.Find(rest);
    });
    return found;
}

Vec2 UiDriver::ScreenPoint(std::string_view path) const {
    Canvas::ForceUpdateCanvases();
    auto* rt = RectTransform::Of(Find(path));
    // A missing object gives the point (0, 0), which looks like a real one; Tap and Drag therefore
    // ask IsTappable first.
    if (!rt) return {};
    const Vec2 centre = rt->WorldCenter();
    // A world-space canvas (the hub map) is seen through the main camera.
    Canvas* canvas = rt->gameObject()->GetComponentInParent<Canvas>();
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    const Camera* camera = Camera::main();
    if (!root || root->renderMode() != RenderMode::WorldSpace || !camera) return centre;
    const Vec3 screen = camera->WorldToScreenPoint({centre.x, centre.y, 0});
    return {screen.x, screen.y};
}

bool UiDriver::IsTappable(std::string_view path) const {
    GameObject* target = Find(path);
    if (!target || !target->activeInHierarchy() || !RectTransform::Of(target)) return false;
    GameObject* hit = EventSystem::ObjectUnder(ScreenPoint(path));
    // A hit on a child counts, as when a button's label lies over the button.
    return hit && (hit == target || hit->IsChildOf(target));
}

bool UiDriver::Tap(std::string_view path) {
    if (!IsTappable(path)) return false;
    host_.Tap(ScreenPoint(path));
    return true;
}

bool UiDriver::Drag(std::string_view path, Vec2 by, int steps) {
    if (!IsTappable(path)) return false;
    Vec2 from = ScreenPoint(path);
    host_.Drag(from, from + by, steps);
    return true;
}

std::string UiDriver::ReadText(std::string_view path) {
    GameObject* go = Find(path);
    auto* text = go ? go->GetComponent<Text>() : nullptr;
    return text ? text->text() : std::string();
}

}  // namespace testing_support
