#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/PopupAnimation.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Nilo {

class Song;

// The credits of one featured song: its composer and the composer's pages.
class MusicCreditPopup : public PopupAnimation {
public:
    engine::Ref<engine::Button> _Youtube;
    engine::Ref<engine::Button> _Spotify;
    engine::Ref<engine::Text> _Description;
    engine::Ref<engine::Button> _Close;

    void Fill(const Song& song);

    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
};

// Every featured composer once, each with their pages.
class MusicCreditProducers : public PopupAnimation {
public:
    engine::Ref<engine::GameObject> _Panel;  // the row template, hidden
    engine::Ref<engine::GameObject> _Content;
    engine::Ref<engine::Button> _Close;

    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
};

// The composer's page in the system's browser, when it is a web address.
void OpenCreditLink(const std::string& url);

}  // namespace Nilo
