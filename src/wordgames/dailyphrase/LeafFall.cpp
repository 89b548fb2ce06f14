/*
 * Turns and fades a petal when its object is enabled, and can put it back upright, white and
 * opaque.
 */
#include "wordgames/dailyphrase/LeafFall.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Image.h"

namespace Nilo {

using namespace engine;

void LeafFall::Fall() {
    DOLocalRotate(gameObject()->transform, _RotZ, _Dur).SetEase(Ease::InOutSine);
    if (auto* image = GetComponent<Image>()) DOFade(*image, 0, 0.25f).SetEase(Ease::InFlash);
}

void LeafFall::Reset() {
    // Running tweens are stopped first, or they would overwrite the restored values. Activating
    // comes last; on an inactive object that enables it, which starts the fall anew.
    Tween::KillAll(gameObject()->transform);
    if (auto* image = GetComponent<Image>()) {
        Tween::KillAll(image);
        if (image->materialOrNull()) image->material() = {};
        image->SetColor(Color::white());
    }
    gameObject()->transform.localEulerZ = 0;
    gameObject()->SetActive(true);
}

}  // namespace Nilo
