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

void NotePerformance::Update() {
    transform().localPosition.y += 1.25f * engine::Time::deltaTime();
}
