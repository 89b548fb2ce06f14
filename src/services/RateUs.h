#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Sprite.h"
#include "ui/PopupAnimation.h"

namespace engine {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace Nilo {

// The rate-us prompt: one to five stars. Four or five go to the store review (or the store page),
// one to three turn it into a feedback mail. Either way the review song is the player's.
class RateUs : public PopupAnimation {
public:
    std::array<engine::Ref<engine::Image>, 5> _Stars;
    std::array<engine::SpriteRef, 2> _StarSprs;  // [0] empty, [1] filled
    engine::Ref<engine::GameObject> _RatePanel;
    engine::Ref<engine::GameObject> _FeedbackPanel;
    engine::Ref<engine::Text> _Description;
    engine::Ref<engine::InputField> _FeedbackForm;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Button> _Send;
    engine::Ref<engine::Button> _Close;
    std::function<void()> reward;

    void SetStar(int star);
    void SendFeedback();
    void SongReward(bool forceShow);
    void CheckReward();

    // The mail body sent with the typed feedback.
    static std::string FeedbackBody(const std::string& typed);

    // The template of the registry: a new prompt under `parent`, hidden; it goes when done.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void HighRating(int star);
    void LowRating(int star);
    void Done();
};

}  // namespace Nilo
