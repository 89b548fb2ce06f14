#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a UI tree, or a nested canvas with a sorting order of its own. A root overlay canvas
// covers the screen: its rect is the screen size divided by the scale factor, and its world units
// are screen pixels. Canvases draw by sorting order, then in hierarchy order.
class Canvas final : public Component {
public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The camera and sorting layer of a canvas drawn through a camera; an overlay canvas keeps them
    // but draws over everything as it always does.
    Ref<Camera> worldCamera;
    std::string sortingLayerName = "Default";

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The canvas that decides where this one draws: itself when it is a root or overrides sorting.
    const Canvas* sortingCanvas() const;
    int effectiveSortingOrder() const { return sortingCanvas()->sortingOrder_; }
    // Canvas units to screen pixels (from the root's scaler).
    float scaleFactor() const;

    // Fits root canvases to the screen and runs pending layout now, instead of in the layout phase.
    static void ForceUpdateCanvases();
    // A root overlay canvas refits to the current screen and scaler.
    void FitToScreen();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
    float appliedScale_ = 1;
};

}  // namespace engine
