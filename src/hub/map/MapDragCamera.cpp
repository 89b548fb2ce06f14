/*
 * Moves and zooms an orthographic camera over a map sprite, keeping its view within the sprite's
 * bounds. In LateUpdate, presses are sorted first, then finger movement pans the camera, the
 * result is clamped, and a pinch changes the size and clamps again. Scripted moves run as tweens
 * towards targets that are clamped before they start. The inObjLook flag ties the two together:
 * while it is set, LateUpdate does nothing and ClampCamera allows extra room on the left. The drag
 * flags outlast the release briefly, so that code handling the tap can still see the drag.
 */
#include "hub/map/MapDragCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Log.h"

namespace Nilo {

using namespace engine;

namespace {
// What the zoomed-out limit keeps clear of the map's edges, in map units.
constexpr float kZoomedOutMarginX = 0.329f;
// Both margins are taken off the map's full width and height, so a centred view leaves about half
// on each side.
constexpr float kZoomedOutMarginY = 0.5129f;
// How long isDragging stays set after the release, so a tap handled just after it still counts as
// part of the drag.
constexpr float kDragResetSeconds = 0.1f;
// In object-look mode the view leaves this share of its half width free on the left, for a panel.
constexpr float kObjLookMargin = 1.25f;

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

// A camera already assigned to _Camera is kept; otherwise the one on this object is used.
void MapDragCamera::Awake() {
    SingletonComponent::Awake();
    if (!_Camera) _Camera = GetComponent<Camera>();
}

// Presses made while disabled do not reach LateUpdate, so the list of ignored fingers would be out
// of date on return.
void MapDragCamera::OnDisable() {
    ignoredFingers_.clear();
}

// Falls back to the main camera and can still give null, so callers check the result.
Camera* MapDragCamera::ViewCamera() const {
    return _Camera ? _Camera.get() : Camera::main();
}

// Finds the map once and keeps it. While nothing matches, nothing is stored and each call searches
// the scene again. Passing null to SetRenderer likewise makes the next call search.
SpriteRenderer* MapDragCamera::MapSprite() {
    if (_Renderer) return _Renderer.get();
    for (SpriteRenderer* r : FindObjectsOfType<SpriteRenderer>(true))
        if (r->gameObject()->CompareTag("Boundary")) {
            _Renderer = r;
            return r;
        }
    return nullptr;
}

void MapDragCamera::SetRenderer(SpriteRenderer* renderer) {
    _Renderer = renderer;
}

float MapDragCamera::size() const {
    const Camera* camera = ViewCamera();
    return camera ? camera->orthographicSize : kDefaultSize;
}

// The orthographic size is half the view's height, so the tighter side of the area decides. At
// aspect 16:9, an area of 32 by 10 is limited by height and gives 5, while 16 by 12 is limited by
// width and gives 16 / 2 / 1.78, about 4.5.
float MapDragCamera::SizeFor(float width, float height) const {
    const Camera* camera = ViewCamera();
    const float aspect = camera ? camera->aspect() : 16.0f / 9.0f;
    if (height <= 0 || aspect <= 0) return kDefaultSize;
    return aspect < width / height ? height / 2 : width / 2 / aspect;
}

float MapDragCamera::MapFitSize() {
    SpriteRenderer* map = MapSprite();
    if (!map) return kDefaultSize;
    const Rect b = map->bounds();
    return SizeFor(b.width, b.height);
}

float MapDragCamera::ZoomedOutSize() {
    SpriteRenderer* map = MapSprite();
    if (!map) return kDefaultSize;
    const Rect b = map->bounds();
    return SizeFor(b.width - kZoomedOutMarginX, b.height - kZoomedOutMarginY);
}

// Limits the camera's centre so that the view's edges stop at the map's edges. For a map 20 wide
// centred on 0, size 4 and aspect 1.5, the half width is 6 and x may run from -4 to 4. The
// target's z is ignored and the camera's own depth is returned.
Vec3 MapDragCamera::ClampCamera(Vec3 target, float size, bool ignoreObjLook) {
    SpriteRenderer* map = MapSprite();
    const Camera* camera = ViewCamera();
    const float z = camera ? camera->transform().position().z : transform().position().z;
    // Without a map there is nothing to keep inside: the camera stays where it was asked to be,
    // at its own depth, rather than falling into the map's plane.
    if (!map) {
        // This runs every frame through LateUpdate, so the error is logged once and not repeated.
        if (!loggedNoMap_)
            Log::Error("MapDragCamera: no map sprite (tagged \"Boundary\"); the camera is not clamped");
        loggedNoMap_ = true;
        return {target.x, target.y, z};
    }
    if (!camera) {
        if (!loggedNoCamera_) Log::Error("Main Camera is null");
        loggedNoCamera_ = true;
        return {target.x, target.y, z};
    }
    if (size < 0) size = camera->orthographicSize;
    const float hw = size * camera->aspect();
    const Rect b = map->bounds();
    const float hW = b.width / 2, hH = b.height / 2;
    const Vec3 centre = map->transform().position();
    float minX = centre.x - hW + hw;
    // Lets the view pass the map's left edge. With a half width of 6 this adds 4.8, so the lower
    // limit of -4 becomes -8.8.
    if (inObjLook && !ignoreObjLook) minX -= hw / kObjLookMargin;
    const float maxX = centre.x + hW - hw;
    const float minY = centre.y - hH + size;
    const float maxY = centre.y + hH - size;
    // When the view is larger than the map (the bounds cross) the lower bounds win, wherever the
    // target is.
    const float x = target.x < minX || minX > maxX ? minX : std::min(target.x, maxX);
    const float y = target.y < minY || minY > maxY ? minY : std::min(target.y, maxY);
    return {x, y, z};
}

void MapDragCamera::SetZoom(float size) {
    if (Camera* camera = ViewCamera()) camera->orthographicSize = size;
}

// Sets 3.5, closer than the 4 a player may reach, so the next pinch brings the size back to at
// least 4.
void MapDragCamera::SetMaxZoom() {
    if (_Camera) _Camera->orthographicSize = kPresentationZoom;
}

void MapDragCamera::SetMinZoom() {
    if (_Camera) _Camera->orthographicSize = ZoomedOutSize();
    Log::Info("Setminzoom");
}

void MapDragCamera::SmoothMinZoom() {
    if (!_Camera) return;
    TweenSize(ZoomedOutSize(), 1, Ease::OutSine);
}

void MapDragCamera::KillGlides() {
    cameraMoveX.Kill();
    cameraMoveY.Kill();
    cameraZoom.Kill();
}

// Ends any running zoom first, so two tweens do not write the size in turn. The reference is
// tested on each step because the camera may be destroyed during the tween.
void MapDragCamera::TweenSize(float to, float duration, Ease ease) {
    Camera* camera = ViewCamera();
    if (!camera) return;
    cameraZoom.Kill();
    Ref<Camera> cam(camera);
    cameraZoom = DOVirtual::Float(camera->orthographicSize, to, duration,
                                  [cam](float v) {
                                      if (cam) cam->orthographicSize = v;
                                  })
                     .SetEase(ease)
                     .SetTarget(cam);
}

// The target is clamped for the final size, not the current one, so the glide ends where the view
// will fit. The callback is attached to the vertical tween alone and so runs once.
void MapDragCamera::GotoPositionFree(Vec3 position, Vec3 offset, float size, float duration,
                                     std::function<void()> callback) {
    KillGlides();
    const Vec3 target = ClampCamera(position - offset, size, false);
    cameraMoveX = DOMoveX(transform(), target.x, duration).SetEase(Ease::OutSine);
    cameraMoveY =
        DOMoveY(transform(), target.y, duration).SetEase(Ease::OutSine).OnComplete(std::move(callback));
    TweenSize(size, duration, Ease::OutSine);
}

void MapDragCamera::GotoPosition(Vec3 position, Vec3 offset, float zoomT, float duration,
                                 bool ignoreCameraLook, std::function<void()> callback) {
    // Must be set before ClampCamera, which reads it to allow the room on the left. It also stops
    // LateUpdate from clamping or panning during the glide.
    inObjLook = true;
    KillGlides();
    const bool keepSize = zoomT <= -1;
    const float t = math::Clamp01(zoomT);
    // Zero gives the closest zoom and one the map's fit: with a fit of 6, zoomT 0.5 gives 4 + 0.5
    // * 2 = 5. Values between -1 and 0 are clamped to the closest zoom.
    const float wanted = kMaximumZoom + t * (MapFitSize() - kMaximumZoom);
    // A glide that keeps the size is clamped for the size it keeps, not one it never takes.
    const Vec3 target = ClampCamera(position - offset, keepSize ? -1 : wanted, ignoreCameraLook);
    cameraMoveX = DOMoveX(transform(), target.x, duration).SetEase(Ease::OutSine);
    cameraMoveY =
        DOMoveY(transform(), target.y, duration).SetEase(Ease::OutSine).OnComplete(std::move(callback));
    if (!keepSize) TweenSize(wanted, duration, Ease::OutSine);
}

// Leaves object-look mode. If the camera is above the map's lower limit, control returns at once;
// otherwise it first glides up to that limit, and the flag clears when the glide ends. Only y is
// tweened, as LateUpdate clamps x once it runs again.
void MapDragCamera::SetObjLook() {
    SpriteRenderer* map = MapSprite();
    const Vec3 at = transform().position();
    const float s = size();
    if (!map || at.y > map->transform().position().y - map->bounds().height / 2 + s) {
        inObjLook = false;
        return;
    }
    KillGlides();
    const Vec3 clamped = ClampCamera(at, -1, true);
    cameraMoveY = DOMoveY(transform(), clamped.y, 0.25f)
                      .SetEase(Ease::OutQuad)
                      .OnComplete([self = Ref<MapDragCamera>(this)] {
                          if (self) self->inObjLook = false;
                      });
}

void MapDragCamera::SetCameraToRectTransformPosition(RectTransform* rect, Vec2 offset) {
    if (!rect) {
        Log::Error("RectTransform is null. Cannot set camera position.");
        return;
    }
    const Vec3 at = rect->transform().position();
    transform().SetPosition(ClampCamera({at.x + offset.x, at.y + offset.y, 0}, -1, false));
}

// Turns object-look on just for the clamp, so the target may use the room on the left, and leaves
// the mode off afterwards. The zero z is harmless because ClampCamera supplies the depth.
void MapDragCamera::SetCameraToTransformPosition(Transform* target, Vec2 offset) {
    if (!target) {
        Log::Error("Transform is null. Cannot set camera position.");
        return;
    }
    const Vec3 at = target->position();
    inObjLook = true;
    transform().SetPosition(ClampCamera({at.x + offset.x, at.y + offset.y, 0}, -1, false));
    inObjLook = false;
}

void MapDragCamera::AddFinger(int pointerId) {
    if (!Contains(addedFingers_, pointerId)) addedFingers_.push_back(pointerId);
}

void MapDragCamera::RemoveFinger(int pointerId) {
    std::erase(addedFingers_, pointerId);
}

// Null entries are skipped, and with none left the camera stays put, which also avoids dividing by
// zero. The position is not clamped here; LateUpdate does that when it next runs outside
// object-look mode.
void MapDragCamera::MoveToSelection(const std::vector<Transform*>& selection) {
    Vec3 sum;
    int count = 0;
    for (Transform* t : selection)
        if (t) {
            sum += t->position();
            ++count;
        }
    if (count == 0) return;
    const Vec3 mean = sum / static_cast<float>(count);
    transform().SetPosition({mean.x, mean.y, transform().position().z});
}

// Changes position, not rotation: it queues the way back to defaultPosition in remainingDelta,
// which FollowFingers then spends. With negative damping the whole way is covered in one frame.
void MapDragCamera::ResetRotation() {
    remainingDelta = defaultPosition - transform().localPosition;
}

// Adds the fingers' movement to remainingDelta and spends a share of that each frame. The
// transform is first moved by the full amount to measure the change in local space and test the
// drag threshold, then set again from the remembered position plus the share.
void MapDragCamera::FollowFingers(Transform& t) {
    Camera* camera = ViewCamera();
    const float ppu = camera ? camera->pixelsPerUnit() : 0;
    // The fingers that have been down since an earlier frame: a press's own frame only places it.
    Vec2 now, before;
    int count = 0;
    for (const auto& p : Engine::Current().Module<InputModule>().pointers()) {
        if (!p.held || p.pressedThisFrame) continue;
        if (Contains(ignoredFingers_, p.id)) continue;
        now += p.position;
        before += p.position - p.delta;
        ++count;
    }
    const Vec3 remembered = t.localPosition;
    if (count > 0 && ppu > 0) {
        // The mean movement is used, so two fingers moving apart equally cancel out and do not
        // pan.
        const Vec2 screenMove = (now - before) / static_cast<float>(count);
        const Vec3 worldMove{screenMove.x / ppu, screenMove.y / ppu, 0};
        // The camera moves against the fingers, so the map appears to follow them. At 100 pixels
        // per unit and sensitivity 1, a drag of 100 pixels right moves the camera one unit left.
        t.SetPosition(t.position() - worldMove * sensitivity);
        remainingDelta += t.localPosition - remembered;
    }
    if (count > 0 && startedDragging && Vec3::Distance(initialPosition, t.position()) > dragThreshold)
        isDragging = true;
    // The share to spend depends on frame time, so smoothing is even across frame rates. Damping
    // 10 over 0.1 s gives 1 - e^-1, about 63%; negative damping spends everything.
    const float f = damping < 0 ? 1.0f : 1.0f - std::exp(-damping * Time::deltaTime());
    Vec3 r = Vec3::Lerp(remainingDelta, {}, math::Clamp01(f));
    t.localPosition = remembered + remainingDelta - r;
    // With no finger down, inertia holds back part of the decay, so the glide lasts longer; at 1
    // the remaining distance does not shrink.
    if (count == 0 && inertia > 0 && damping > 0) r = Vec3::Lerp(r, remainingDelta, math::Clamp01(inertia));
    remainingDelta = r;
}

void MapDragCamera::PinchZoom(Transform& t) {
    const float delta = Input::pinchDelta();
    Camera* camera = ViewCamera();
    if (delta == 0 || !camera) return;
    const float ratio = 1 + delta;
    // A delta of -1 or less would divide by zero or turn the size negative.
    if (ratio <= 0) return;
    const Vec2 pointer = Input::pointerPosition();
    const Vec3 before = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    float wanted = std::min(camera->orthographicSize / ratio, MapFitSize());
    // The closest-zoom limit is applied last, so it wins when the map's fit is smaller than 4.
    wanted = std::max(wanted, kMaximumZoom);
    camera->orthographicSize = wanted;
    const Vec3 after = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    // Shifts the camera by how far the point under the pointer moved when the size changed, which
    // puts it back under the pointer. The clamp that follows can still move it near the map's
    // edges.
    t.SetPosition(t.position() + Vec3{before.x - after.x, before.y - after.y, 0});
    t.SetPosition(ClampCamera(t.position(), wanted, false));
}

void MapDragCamera::LateUpdate() {
    if (inObjLook) return;
    Transform& t = transform();
    auto& input = Engine::Current().Module<InputModule>();
    for (const auto& p : input.pointers()) {
        if (!p.pressedThisFrame) continue;
        // Ids can be used again, so each new press drops the old verdict before testing for UI.
        std::erase(ignoredFingers_, p.id);
        if (ignoreStartedOverGui && EventSystem::ObjectUnder(p.position) != nullptr)
            ignoredFingers_.push_back(p.id);
    }
    if (Input::GetPointerDown()) {
        initialPosition = t.position();
        startedDragging = true;
        // Otherwise the reset pending from an earlier release could clear the flags in the middle
        // of this drag.
        dragReset_.Kill();
    }
    FollowFingers(t);
    t.SetPosition(ClampCamera(t.position(), -1, false));
    PinchZoom(t);
    if (Input::GetPointerUp() && startedDragging) {
        dragReset_.Kill();
        dragReset_ = DOVirtual::DelayedCall(
                         kDragResetSeconds,
                         [self = Ref<MapDragCamera>(this)] {
                             if (!self) return;
                             self->isDragging = false;
                             self->startedDragging = false;
                         },
                         true)
                         .SetTarget(Ref<MapDragCamera>(this));
    }
}

}  // namespace Nilo
