#pragma once

#include <functional>
#include <vector>

#include "actiongames/tilematch/Icon.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace Nilo::BonusGames::TileMatch {

class Tile;

// Tile match: after the guide and a countdown the board sinks toward the finish line; three
// equal tiles tapped vanish; the game speeds up with the score and ends when a tile meets the
// line.
class Controller : public engine::Component {
public:
    static inline engine::Ref<Controller> inst;
    // Raised after every cleared triple.
    static inline engine::Event<> tilesDestroyed;

    engine::Ref<engine::GameObject> levelCompleteCanvas, _Mover;
    engine::Ref<engine::Text> _Score;
    engine::Ref<engine::GameObject> _Line;
    engine::Ref<engine::Text> _Countdown;
    engine::Ref<engine::GameObject> _Guide;
    engine::Ref<engine::Button> _back;
    std::vector<Icon> _Icons;

    float initSpeed = 0.375f;
    float spd = 0.375f;
    int score = 0;
    int countdown = 3;
    bool started = false, dead = false;
    std::vector<engine::Ref<Tile>> tilesSelected;
    std::vector<engine::Ref<Tile>> bottomTiles;

    // The ramp once the score reaches ten, and its top.
    static constexpr int kRampScore = 10;
    static constexpr float kSpeedStep = 0.00008f;
    static constexpr float kTopSpeed = 0.7f;
    // Past this score the line climbs, up to this height.
    static constexpr int kLineScore = 50;
    static constexpr float kLineTop = -3;
    static constexpr float kLineSpeed = 0.05f;

    void StartGame();
    void TileSelected(Tile& tile);
    void UntileSelected(Tile& tile);
    void Die(Tile* touching);
    void GoBack();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CountdownStep();
    // A press on a tile selects or deselects it.
    void PressTiles();
    void ShowScore();
    engine::TweenHandle countdownTimer_;
};

}  // namespace Nilo::BonusGames::TileMatch
