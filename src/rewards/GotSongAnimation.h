#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/PopupAnimation.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Nilo {

class Song;
class SongSet;

// The got-song popup: the new song (or album) with its cassette. The registry hands the panel to
// the popup presenter and fills it; it drops in when the presenter shows it.
class GotSongAnimation : public PopupAnimation {
public:
    engine::Ref<engine::Text> _Title;
    engine::Ref<engine::Text> _SongName;
    engine::Ref<engine::Image> _Icon;
    engine::Ref<engine::Button> _Collect;

    // doSongToIcon: the cassette flies to the HUD's song button on collect, once the HUD has one.
    void Open(const Song& song, bool doSongToIcon);
    void Open(const SongSet& set);
    using PopupAnimation::Open;

    // The panel under `parent`, hidden.
    static GotSongAnimation* Build(engine::GameObject* parent);

protected:
    void Awake() override;
};

}  // namespace Nilo
