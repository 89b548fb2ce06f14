#pragma once

#include <string_view>
#include <vector>

#include "actiongames/sling/SegmentKinds.h"
#include "platform/engine/Math.h"
#include "platform/system/Json.h"

namespace Games::Sling {

// The frog-sling content: the segment templates, the finish and the scene's tuning values, read
// from assets/content/sling/segments.json. A broken file gives the built-in set; a broken
// template or an unknown piece is logged and left out.
struct SlingContent {
    float maxMagnitude = 22;
    engine::Vec2 gravity{0, -20};
    int obstacleLayer = 8;
    float frogMass = 1;
    std::vector<SegmentTemplateRef> templates;
    engine::Prefab finish;

    static SlingContent Load();
    static SlingContent Parse(std::string_view text, std::string_view source);
    static SlingContent BuiltIn();

    static std::optional<SegmentDifficulty> ParseDifficulty(std::string_view name);
    static std::optional<SegmentType> ParseType(std::string_view name);
};

}  // namespace Games::Sling
