#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "rewards/GotPopupFade.h"
#include "ui/PopupAnimation.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace Nilo {

// The got-item popup: one new item's name, description and picture. It closes itself 3 s after it
// shows.
class GotItemAnimation : public PopupAnimation {
public:
    engine::Ref<engine::CanvasGroup> _WholeFade;
    engine::Ref<engine::Text> _ItemName;
    engine::Ref<engine::Image> _ItemIcon;
    engine::Ref<engine::Text> _ItemDesc;

    // Texts as shown; the icon is a sprite name.
    void SetDetails(std::string name, std::string description, const std::string& icon);
    void Open() override;
    void Close() override;

    static GotItemAnimation* Build(engine::GameObject* parent);

private:
    GotPopupFade fade_;
};

}  // namespace Nilo
