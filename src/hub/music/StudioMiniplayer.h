#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Nilo {

// The studio's small player: the playing song's title, its shuffle flag, next, previous, pause
// and resume. A hint bubble points at the shuffle button the first time on a device.
class StudioMiniplayer : public engine::Component {
public:
    engine::Ref<engine::Text> _SongTitle;
    engine::Ref<engine::Image> _Shuffle;
    engine::Ref<engine::GameObject> _Speech;

    void SongUpdate(const std::string& id);
    void SetShuffle();
    void NextSong();
    void PreviousSong();
    void PauseMusic();
    void ResumeMusic();

    // The bar under `parent`, its buttons wired.
    static StudioMiniplayer* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowShuffle();
    engine::Subscription songChange_;
};

// A label with the title of the song that plays.
class DisplayCurrentSong : public engine::Component {
public:
    engine::Ref<engine::Text> _SongTitle;
    std::string prevId;

    // Empty: the selected song.
    void SongUpdate(const std::string& id);

    // A label with a note picture at `position` under `parent`.
    static DisplayCurrentSong* Build(engine::GameObject* parent, engine::Vec2 position);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A song chosen where no song change is announced (a cassette picked in the studio, which
    // covers the map without hiding this label) is named all the same.
    void Update() override;

private:
    engine::Subscription songChange_;
    engine::Subscription languageChanged_;
    std::string followed_;
};

}  // namespace Nilo
