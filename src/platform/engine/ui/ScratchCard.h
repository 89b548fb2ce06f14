#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/UiEvent.h"

namespace engine {

// A card the pointer's brush rubs: a grid of cells over the object's rect, each rubbed or not.
// In RubAway mode its picture is a cover drawn on the cells not yet rubbed, so rubbing shows what
// lies beneath (the objects drawn before it); in RubIn mode the picture shows only on the rubbed
// cells, so rubbing brings it in. The card reads the primary pointer itself while input is on:
// one stroke rubs every card it crosses, and the card takes no raycasts, so it never keeps a tap
// from what lies under it.
//
// Events, in this order within a stroke: onScratched once, at the first stroke that touches the
// card; onProgress with the rubbed share after every stroke that rubbed a new cell (the first
// stroke always rubs the cell under the brush, so the first share is above 0); onCompleted once
// every cell is rubbed. Fill raises the last two as a stroke would.
class ScratchCard final : public Graphic {
public:
    enum class Mode { RubAway, RubIn };

    UiEvent<> onScratched;
    UiEvent<float> onProgress;
    UiEvent<> onCompleted;

    ScratchCard();

    const SpriteHandle& sprite() const { return sprite_; }
    void SetSprite(SpriteHandle sprite) { sprite_ = std::move(sprite); }
    Mode mode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; }
    // The grid, at least 1 x 1; a new grid starts unrubbed and untouched.
    void SetGrid(int columns, int rows);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // The brush's radius in the rect's local units.
    float brushRadius() const { return brushRadius_; }
    void SetBrushRadius(float radius) { brushRadius_ = radius < 0 ? 0 : radius; }

    bool inputEnabled() const { return inputEnabled_; }
    // Off, the pointer no longer rubs the card (strokes in code still do).
    void SetInputEnabled(bool on);

    // The share of cells rubbed, 0 to 1, and what is left to rub.
    float progress() const;
    float remainingShare() const { return 1 - progress(); }
    int rubbedCells() const { return rubbed_; }
    bool IsRubbed(int column, int row) const;
    bool scratched() const { return scratched_; }

    // Rubs every cell at once.
    void Fill();
    // Back to no cell rubbed and not yet touched.
    void Reset();
    // One brush stroke from `from` to `to`, in the rect's local coordinates; a stroke wholly off
    // the card does nothing. Returns the cells it newly rubbed.
    int Stroke(Vec2 from, Vec2 to);

    void Populate(DrawItem& item) const override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool PointerToLocal(Vec2 screen, Vec2& local) const;
    bool RubCell(int column, int row);
    void AfterRub(int fresh);

    SpriteHandle sprite_;
    Mode mode_ = Mode::RubAway;
    int columns_ = 48, rows_ = 48;
    float brushRadius_ = 24;
    std::vector<std::uint8_t> cells_;
    int rubbed_ = 0;
    bool scratched_ = false;
    bool completed_ = false;
    bool inputEnabled_ = true;
    bool strokeOn_ = false;  // the pointer was held over the card last frame
    Vec2 lastLocal_;
};

}  // namespace engine
