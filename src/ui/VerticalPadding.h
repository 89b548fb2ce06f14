#pragma once

#include "platform/engine/Component.h"

// Room kept above and below a picture in a sprite row.
class VerticalPadding : public engine::Component {
public:
    float padding = 10;
};
