/*
 * Holds one tile's place, tint and selection state. TileManager gives it a picture and moves it
 * between cells; a press toggles it and the result is passed to Controller, which judges triples.
 * Contact with an object tagged Finish ends the round through Controller::Die. Tint and glide have
 * separate handles, so stopping one leaves the other running.
 */
#include "actiongames/tilematch/Tile.h"

#include <cmath>

#include "actiongames/tilematch/Controller.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"

namespace Nilo::BonusGames::TileMatch {

using namespace engine;

namespace {

// To the nearest whole number, halves to the even one.
int Nearest(float v) {
    return static_cast<int>(std::nearbyint(v));
}

TweenHandle Tint(const Ref<SpriteRenderer>& sprite, Color to, float seconds) {
    if (!sprite) return {};
    return Tween::To(
        sprite, [](SpriteRenderer& s) { return s.color; },
        [](SpriteRenderer& s, const Color& c) { s.color = c; }, to, seconds);
}

}  // namespace

void Tile::Setup(SpriteRef sprite, int index) {
    _MainIcon = {sprite, index};
    if (spriteRenderer) spriteRenderer->sprite = std::move(sprite);
}

void Tile::SetPosition(float x, float y) {
    // These are rounded positions, not grid indexes: six columns spaced 1.83 apart, from x -4.575
    // to 4.575, give -5, -3, -1, 1, 3 and 5.
    const int c = Nearest(x), r = Nearest(y);
    // A first placement always places, whatever cell it names.
    if (!init && c == prevCol && r == prevRow) return;
    column = prevCol = c;
    row = prevRow = r;
    if (init) {
        move_.Kill();
        transform().localPosition = {x, y, 0};
    } else {
        // A tile still gliding is redirected from where it is now.
        move_.Kill();
        move_ = DOLocalMove(transform(), {x, y, 0}, kGlideSeconds).SetTarget(this);
    }
    init = false;
    // Lower tiles get the higher order: a tile at y -5 sorts at 5, one at y 5 sorts at -5.
    if (spriteRenderer) spriteRenderer->sortingOrder = -row;
}

void Tile::SelectTile() {
    Controller* game = Controller::inst.get();
    if (!game || !game->started || game->dead) return;
    selected = !selected;
    KillTween();
    if (selected) {
        t = Tint(spriteRenderer, kSelected, 0.1f).SetTarget(this);
        // Must come last. A third pick is judged inside this call, and a mismatch enters
        // SelectTile again for this same tile, which needs selected and t already set.
        game->TileSelected(*this);
    } else {
        t = Tint(spriteRenderer, Color::white(), 0.1f).SetTarget(this).OnComplete([self = Ref<Tile>(this)] {
            if (self) self->t = {};
        });
        game->UntileSelected(*this);
    }
}

void Tile::KillTween() {
    t.Kill();
    t = {};
}

void Tile::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject()->CompareTag("Finish")) return;
    if (Controller* game = Controller::inst.get()) game->Die(this);
}

void Tile::OnDestroy() {
    t.Kill();
    move_.Kill();
}

}  // namespace Nilo::BonusGames::TileMatch
