#pragma once

#include "actiongames/sling/SegmentKinds.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Games::Sling {

// On the root of every built segment: where the next one starts, how hard it is and what it is.
class Segment : public engine::Component {
public:
    engine::Ref<engine::GameObject> endTransform;
    SegmentDifficulty difficulty = SegmentDifficulty::Easy;
    SegmentType type = SegmentType::JustTarget;
};

}  // namespace Games::Sling
