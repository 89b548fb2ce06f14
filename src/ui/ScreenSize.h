#pragma once

// The main camera's view in world units. Measured from the camera's size and shape, so a camera
// that has panned away from the world's origin gives the same answer.
class ScreenSize {
public:
    static float GetScreenToWorldWidth();
    static float GetScreenToWorldHeight();
};
