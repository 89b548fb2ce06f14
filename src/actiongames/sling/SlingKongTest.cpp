/*
 * Hangs a body by a spring from a "Trigger" object that has a rigidbody, and lets the pointer drag
 * and throw it. Trigger contact switches the joint on; releasing the drag in Update pushes the
 * body and switches the joint off.
 */
#include "actiongames/sling/SlingKongTest.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/physics/SpringJoint2D.h"
#include "platform/engine/render/Camera.h"

namespace Nilo {

using namespace engine;

void SlingKongTest::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject()->CompareTag("Trigger")) return;
    auto* body = other.gameObject()->GetComponent<Rigidbody2D>();
    if (!body) return;
    // Only the body just left is refused during the delay; another can be caught at once.
    if (body == lastLaunchedFrom.get() && Time::time() - lastLaunchTime < reattachDelay) return;
    if (joint && joint->enabled()) return;
    // The joint is created on the first catch and reused afterwards.
    if (!joint) {
        joint = Ref<SpringJoint2D>(gameObject()->AddComponent<SpringJoint2D>());
        joint->distance = 0.5f;
        joint->dampingRatio = 0.1f;
        joint->frequency = 3;
        joint->autoConfigureDistance = false;
    }
    joint->SetConnectedBody(body);
    joint->SetEnabled(true);
}

Vec2 SlingKongTest::PointerWorld() const {
    const Camera* camera = Camera::main();
    const Vec2 p = Input::pointerPosition();
    return camera ? camera->ScreenToWorldPoint({p.x, p.y, 0}).xy() : p;
}

void SlingKongTest::Update() {
    const bool held = joint && joint->enabled() && joint->connectedBody();
    if (Input::GetPointerDown() && held &&
        Vec2::Distance(PointerWorld(), transform().position().xy()) <= kGrabRadius)
        dragging = true;
    if (!dragging) return;
    // The joint or its body can disappear in the middle of a drag, and the code below needs both.
    if (!held) {
        dragging = false;
        return;
    }
    const Vec2 anchor = joint->connectedBody()->transform().position().xy();
    if (Input::GetPointer()) {
        Vec2 at = PointerWorld();
        if (Vec2::Distance(at, anchor) > maxDragDistance)
            at = anchor + (at - anchor).normalized() * maxDragDistance;
        transform().SetPosition({at.x, at.y, transform().position().z});
        return;
    }
    // Let go: off towards the flower it hung from.
    dragging = false;
    // The direction is normalised, so a short and a long pull launch equally hard, unlike
    // SlingController::LaunchVector.
    const Vec2 towards = (anchor - transform().position().xy()).normalized();
    if (auto* body = GetComponent<Rigidbody2D>())
        body->AddForce(towards * launchForceMultiplier, ForceMode2D::Impulse);
    lastLaunchedFrom = joint->connectedBody();
    lastLaunchTime = Time::time();
    joint->SetEnabled(false);
}

}  // namespace Nilo
