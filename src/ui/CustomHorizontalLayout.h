#pragma once

#include "platform/engine/Component.h"

// A centred row of pictures, each as high as the row (less its own padding) and as wide as its
// picture's shape asks.
class CustomHorizontalLayout : public engine::Component {
public:
    float spacing = 5;
    void ApplyLayout();

protected:
    void Start() override { ApplyLayout(); }
};
