#pragma once

#include "actiongames/tilematch/Icon.h"
#include "platform/engine/Component.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/TweenHandle.h"

namespace Nilo::BonusGames::TileMatch {

// One icon tile of the board: tapped to select it, tinted while selected, gliding to its cell.
// Touching the finish line ends the game.
class Tile : public engine::Component, public engine::PhysicsCallbacks {
public:
    int column = 0, row = 0;
    int prevCol = -1, prevRow = -1;
    bool isMatched = false;
    bool init = true;
    bool selected = false;
    engine::TweenHandle t;
    Icon _MainIcon;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    static constexpr engine::Color kSelected{255 / 255.0f, 235 / 255.0f, 4 / 255.0f, 1};
    static constexpr float kGlideSeconds = 0.2f;

    void Setup(engine::SpriteRef sprite, int index);
    // Places the tile at local (x, y), taken to whole numbers: at once the first time, gliding
    // afterwards; a place it already has changes nothing.
    void SetPosition(float x, float y);
    void SelectTile();
    void KillTween();

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void OnDestroy() override;

private:
    engine::TweenHandle move_;
};

}  // namespace Nilo::BonusGames::TileMatch
