#pragma once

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

class Song;
class SongSet;

// The got-song popup: a new song (closes itself 2.5 s after it shows) or a whole album (4 s). The
// registry hands the panel to the popup presenter and fills it.
class GotSongAnimation : public PopupAnimation {
public:
    engine::Ref<engine::CanvasGroup> _WholeFade;
    engine::Ref<engine::Text> _Title;
    engine::Ref<engine::Image> _ItemIcon;
    engine::Ref<engine::Text> _ItemDesc;

    // doSongToIcon: the cassette flies to the HUD's song button on collect, once the HUD has one.
    void Open(const Song& song, bool doSongToIcon);
    void Open(const SongSet& set);
    using PopupAnimation::Open;
    void Close() override;

    // The panel under `parent`, hidden.
    static GotSongAnimation* Build(engine::GameObject* parent);

protected:
    void OnEnable() override;

private:
    void Filled(float closeAfter);

    GotPopupFade fade_;
    float closeAfter_ = 2.5f;
};

}  // namespace Nilo
