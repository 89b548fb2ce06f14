#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "player/DecorationItem.h"

namespace Nilo {

class Waypoint;

// A decorated place as data (content/places/<name>.json): the controller's name, which keys the
// saved choices and is never renamed; the background, with the fixed pictures standing on it
// (scenery); its slots, each with its record of
// decorations.json, its options' pictures, where it stands and how the camera looks at it; and
// the walking graph with its start.
struct DecorationPlace {
    struct Option {
        std::string guid;
        std::string picture;
    };
    struct Slot {
        std::string id;          // the saved key
        std::string decoration;  // the record's Id in decorations.json
        engine::Vec2 position;   // world units
        float zoom = -1;
        engine::Vec3 offset;
        Enums::DecorationAppearEffect appear = Enums::DecorationAppearEffect::None;
        std::vector<Option> options;
    };
    struct Scenery {
        std::string name;
        std::string picture;
        engine::Vec2 position;  // world units
    };
    struct Waypoint {
        std::string name;
        engine::Vec2 position;
        std::vector<std::string> neighbours;
        std::optional<engine::Vec2> control;
    };

    std::string controller;
    std::string background;
    std::vector<Scenery> scenery;
    std::vector<Slot> slots;
    std::vector<Waypoint> waypoints;
    std::string start;
    // False when the file could not be read: the background alone is built, no slot, so no shop
    // and no saved choice touched.
    bool readable = false;

    static std::string_view FileOf(Enums::WorldScene world);
    // The place of the world from the content folder; a broken file is logged.
    static DecorationPlace Load(Enums::WorldScene world);
    static DecorationPlace Read(std::string_view json, std::string_view source);

    // The place's objects under a new root carrying its controller (named as the place's
    // controller); slots take their records from `records`.
    engine::GameObject* Build(const std::vector<DecorationItem>& records) const;
    // The starting waypoint of a place built by Build, or none.
    Nilo::Waypoint* Start(engine::GameObject* root) const;
    // The drawing order of a picture standing on the ground at this height: lower is nearer. The
    // walker orders Nilo the same way.
    static int DepthOrder(float groundY);

private:
    void BuildWalk(engine::GameObject* root) const;
};

}  // namespace Nilo
