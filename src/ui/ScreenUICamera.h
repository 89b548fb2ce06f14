#pragma once

#include <string>

#include "platform/engine/Component.h"

// Hands its canvas the main camera, a sorting layer and a sorting order when it is made.
class ScreenUICamera : public engine::Component {
public:
    std::string _SortingLayer = "Default";
    int _SortingOrder = 0;

protected:
    void Awake() override;
};
