#pragma once

#include <functional>
#include <vector>

#include "app/SingletonComponent.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class Camera;
class RectTransform;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Nilo {

// The hub map's camera: one or more fingers (the mouse) pan it, a pinch (the mouse wheel) zooms it
// about the point under the pointer, and it never shows anything outside the map sprite. Taps on
// the map ask isDragging first, so a drag never opens a building. The game glides it to places,
// and parks it beside an open panel (object-look mode, with room on the left).
class MapDragCamera : public SingletonComponent<MapDragCamera> {
public:
    // The closest the player may zoom in (and the object-look zoom's smallest size).
    static constexpr float kMaximumZoom = 4.0f;
    // The zoom of an unlock presentation.
    static constexpr float kPresentationZoom = 3.5f;
    // The size without a map to fit.
    static constexpr float kDefaultSize = 5.5f;

    // Fingers that begin over UI are not followed while this is on.
    bool ignoreStartedOverGui = true;
    float sensitivity = 1;
    float damping = -1;  // negative: no smoothing
    float inertia = 0;   // used only when damping > 0
    engine::Vec3 defaultPosition;
    engine::Vec3 remainingDelta;
    engine::Ref<engine::SpriteRenderer> _Renderer;
    engine::Ref<engine::Camera> _Camera;
    float dragThreshold = 0.3f;
    engine::Vec3 initialPosition;
    bool isDragging = false;
    bool startedDragging = false;
    engine::TweenHandle cameraMoveX, cameraMoveY, cameraZoom;
    bool inObjLook = false;

    void IgnoreStartedOverUI(bool on) { ignoreStartedOverGui = on; }
    void SetZoom(float size);
    void SetMaxZoom();
    void SetMinZoom();
    void SmoothMinZoom();
    // Glides to position - offset (clamped to the map) and to the size.
    void GotoPositionFree(engine::Vec3 position, engine::Vec3 offset, float size, float duration,
                          std::function<void()> callback = {});
    // Glides in object-look mode; zoomT 0..1 picks the size between the closest zoom and the map's
    // fit; -1 keeps the size.
    void GotoPosition(engine::Vec3 position, engine::Vec3 offset, float zoomT, float duration,
                      bool ignoreCameraLook, std::function<void()> callback = {});
    void SetObjLook();
    void DisableObjLook() { inObjLook = false; }
    void SetCameraToRectTransformPosition(engine::RectTransform* rect, engine::Vec2 offset);
    void SetCameraToTransformPosition(engine::Transform* target, engine::Vec2 offset);
    void SetRenderer(engine::SpriteRenderer* renderer);
    bool HasDragged() const { return isDragging; }
    // Where the camera may be, for a wanted position at a size (negative: the current size).
    engine::Vec3 ClampCamera(engine::Vec3 target, float size, bool ignoreObjLook);

    // The largest size whose view stays inside the map.
    float MapFitSize();
    // The farthest the game zooms out, a little inside the fit.
    float ZoomedOutSize();
    float size() const;

    // The touch library's drag-camera members, kept for scenes that want them.
    void AddFinger(int pointerId);
    void RemoveFinger(int pointerId);
    // Jumps to the mean position of the objects, keeping the glide.
    void MoveToSelection(const std::vector<engine::Transform*>& selection);
    // The camera drifts back to its rest position.
    void ResetRotation();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    engine::SpriteRenderer* MapSprite();
    engine::Camera* ViewCamera() const;
    float SizeFor(float width, float height) const;
    void KillGlides();
    void TweenSize(float to, float duration, engine::Ease ease);
    void FollowFingers(engine::Transform& t);
    void PinchZoom(engine::Transform& t);

    std::vector<int> ignoredFingers_;
    std::vector<int> addedFingers_;
    engine::TweenHandle dragReset_;
    bool loggedNoMap_ = false;
    bool loggedNoCamera_ = false;
};

}  // namespace Nilo
