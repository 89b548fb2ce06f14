/*
 * Draws one sprite at each enable and gives it to the SpriteRenderer, or to the Image when there
 * is no renderer. An empty list leaves the picture unchanged.
 */
#include "ui/RandomSprite.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Image.h"
#include "platform/system/Random.h"

void RandomSprite::OnEnable() {
    if (_Sprs.empty()) return;
    const engine::SpriteRef& pick = _Sprs[engine::Random::Range(0, static_cast<int>(_Sprs.size()))];
    if (auto* renderer = GetComponent<engine::SpriteRenderer>())
        renderer->sprite = pick;
    else if (auto* image = GetComponent<engine::Image>())
        image->SetSprite(pick);
}
