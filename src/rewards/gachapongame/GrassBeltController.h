#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace Nilo::GachaponGame::GrassBelt {

// The grass-belt prize game: gift boxes ride a belt until the player stops it; the box that
// stops nearest the middle on its left is the one won.
class GrassBeltController : public engine::Component {
public:
    static constexpr float speed = 10;  // units a frame, whatever the frame's length
    static constexpr float SlideSeconds = 1;
    static constexpr float BounceAfter = 1.05f;
    static constexpr float PrizeAfter = 1.5f;

    engine::Ref<engine::Button> stopButton;
    engine::Ref<engine::RectTransform> panel, rotate;
    std::vector<engine::Ref<engine::RectTransform>> giftBoxes, separators;
    float spacing = 100;
    bool isScrolling = true;

    void StopScrolling();
    // The box to win, by the boxes' x: the nearest to the middle among those left of it; the
    // nearest of all when none is left of it; -1 for no boxes.
    static int ChooseBox(const std::vector<float>& xs);
    engine::RectTransform* chosen() const { return chosen_.get(); }

    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Start() override;
    void Update() override;

private:
    void Wrap(std::vector<engine::Ref<engine::RectTransform>>& items) const;
    void Stopped();
    void Bounce();
    void End();

    bool sliding_ = false;
    engine::Ref<engine::RectTransform> chosen_;
};

}  // namespace Nilo::GachaponGame::GrassBelt
