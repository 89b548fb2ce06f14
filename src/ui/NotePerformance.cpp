#include "ui/NotePerformance.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Text.h"

void NotePerformance::Awake() {
    engine::Ref<engine::GameObject> self(gameObject());
    if (auto* text = GetComponent<engine::Text>())
        engine::DOFade(*text, 0, 1).SetDelay(1).OnComplete([self] {
            if (self) engine::Destroy(self.get());
        });
}

// Up in its own space: a note turned aside drifts the way it leans.
void NotePerformance::Update() {
    engine::Transform& t = transform();
    engine::Vec2 step = engine::math::Rotate({0, 1.25f * engine::Time::deltaTime()}, t.localEulerZ);
    t.localPosition.x += step.x;
    t.localPosition.y += step.y;
}
