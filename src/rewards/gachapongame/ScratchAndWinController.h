#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"
#include "player/Structs.h"

namespace engine {
class AudioSource;
class Image;
class RectTransform;
class ScratchCard;
}  // namespace engine

namespace Nilo::GachaponGame::ScratchAndWin {

class ScratchAndWinController;

// The cat paw that follows the finger over the cards, clamped to the board, and goes back to its
// place when the finger lifts.
class Paw : public engine::Component {
public:
    static constexpr float minX = -315, maxX = 305, minY = -440, maxY = 400;
    static constexpr float BackSeconds = 0.5f;

    engine::Ref<engine::RectTransform> rectTransform;
    engine::TweenHandle t;
    engine::Vec2 initPos;
    bool reset = true;
    bool hiding = false;

    void HidePaw();
    void KillTween();

protected:
    void Start() override;
    void Update() override;

private:
    void MoveBack();
};

// One card's watch on its erase progress: the first share above 0 counts the card as started.
class ScratchCardProgress : public engine::Component {
public:
    engine::Ref<ScratchAndWinController> controller;
    engine::Ref<engine::ScratchCard> manager;

    void OnScratchProgress(float progress);

protected:
    void Start() override;

private:
    std::uint64_t listener_ = 0;
};

// The scratch-and-win prize game: sixteen cards to scratch. The prize's entries hide twice each
// under the first cards started, acorns under the rest; once all sixteen are started the cards
// show in full and the prize is handed on.
class ScratchAndWinController : public engine::Component {
public:
    static constexpr int maxScratch = 16;
    static constexpr int PoolSize = 8;
    static constexpr float EndSeconds = 3;
    static constexpr float FadeSeconds = 0.25f;

    std::vector<engine::Ref<engine::ScratchCard>> _ScratchCardManagers;
    std::vector<engine::Ref<engine::Image>> _Icons;
    engine::Ref<Paw> _Paw;
    engine::Ref<engine::AudioSource> _ScratchAudio;
    int curScratch = 0;
    std::vector<engine::Ref<engine::ScratchCard>> managers;
    std::vector<std::string> unusedIcons;
    Structs::Prize prize;

    void CardScratched(int index);
    std::string ChooseIconForCard(int index);
    static std::string GetRandomNonWinningIcon();
    void IncrementScratched(engine::ScratchCard& card);
    void TurnOffAllScratchManagers();
    void InitializeUnusedIcons(const Structs::Prize& prize);
    // The picture a reward hides under a card: the cassette, the currency's icon, else none.
    static std::string GetSpriteForEnumType(const Structs::RewardKind& kind);

    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void Update() override;

private:
    bool ending_ = false;
};

}  // namespace Nilo::GachaponGame::ScratchAndWin
