#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace Nilo {

// One place on the hub map: its button, name tag, optional badge and lock, and the point where
// Nilo's marker sits and camera glides aim. The kinds of building decide when they count as
// unlocked, what their badge shows and what a tap opens.
class MapBuilding : public engine::Component {
public:
    Enums::MapLocations _Location = Enums::MapLocations::BobaShop;
    engine::Ref<engine::RectTransform> _LocationPosition;
    engine::Ref<engine::Button> _BuildingBtn;
    engine::Ref<engine::GameObject> _BuildingTag;
    engine::Ref<engine::Text> _TagText;
    engine::Ref<engine::GameObject> _Badge;
    engine::Ref<engine::GameObject> _Lock;

    virtual bool IsUnlocked() const { return true; }
    virtual void CheckBadgeStatus() {}
    virtual void GetAttention() {}
    // Whether the player was shown what the building's presentation shows; then it is not offered.
    virtual bool PresentationSeen() const { return false; }

    // True while the map camera reports a drag: every tap on the map waits for it to end.
    static bool MapDragging();
    // The click sound and "tap_map_item" every open and locked handler of a building gives.
    static void TapFeedback(std::string_view item, std::string_view state = {});
    // The game selector on one page.
    static void OpenSelector(Enums::GameCategories page);
    // A place whose screen is not in this build says so instead of opening nothing.
    static void ComingSoon(std::string_view titleKey, std::string analyticsName);

protected:
    // Moves Nilo's marker here on a tap of an unlocked building.
    void Awake() override;
    // Adds a handler to the button after the base one, when there is a button.
    void AddTap(engine::GameObject& owner, std::function<void()> handler);
};

}  // namespace Nilo
