#pragma once

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"

namespace Games::Sling {

enum class SegmentDifficulty { Easy = 0, Medium = 1, Hard = 2, VeryHard = 3, Expert = 4 };

enum class SegmentType {
    JustTarget = 0,
    Bee = 1,
    ShootingFlower = 2,
    Rock = 3,
    Wheel = 4,
    Saw = 5,
    MoveWhenLanded = 6,
    Trunk = 7,
    Spinner = 8,
    Bounce = 9,
};

// A segment the builder can draw: its difficulty and type (read before anything is built) and
// the builder of its scenery, which makes the root with its Segment, hidden.
struct SegmentTemplate {
    std::string name;
    SegmentDifficulty difficulty = SegmentDifficulty::Easy;
    SegmentType type = SegmentType::JustTarget;
    engine::Prefab build;
};
using SegmentTemplateRef = std::shared_ptr<const SegmentTemplate>;

}  // namespace Games::Sling
