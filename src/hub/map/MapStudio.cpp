/*
 * Decides from the number of songs owned whether the studio opens song selection or a locked
 * popup. The cassette button gets its handler after each evaluation and leads to the same two
 * outcomes as the building.
 */
#include "hub/map/MapStudio.h"

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/ui/Button.h"
#include "player/PlayerProfile.h"
#include "ui/AnimationParent.h"

namespace Nilo {

bool MapStudio::IsUnlocked() const {
    const auto& profile = App::m_PlayerProfile;
    // The comparison is strict: 17 songs leave it locked and 18 unlock it. Without a profile it is
    // locked.
    return profile && static_cast<int>(profile->_SongsOwned.size()) > kSongsToUnlock;
}

bool MapStudio::TutorialSeen() const {
    const auto& profile = App::m_PlayerProfile;
    return profile && profile->_StudioTut;
}

void MapStudio::BeforeEvaluation() {
    if (_Badge) _Badge->SetActive(false);
}

void MapStudio::AfterEvaluation() {
    if (!_Casette) return;
    // Cleared first, so that repeated evaluations do not stack handlers and make one press act
    // several times.
    _Casette->onClick.RemoveAllListeners();
    _Casette->onClick.AddListener(*this, [this] {
        if (MapDragging()) return;
        // Read at the time of the press, so the handler follows the current state.
        if (unlocked) {
            TapFeedback("cassette", "unlocked");
            OpenUnlocked();
        } else {
            TapFeedback("cassette", "locked");
            OpenLocked();
        }
    });
}

void MapStudio::OpenUnlocked() {
    if (_Badge) _Badge->SetActive(false);
    TapFeedback("studio", "unlocked");
    auto registry = ReferenceHolder::Instance();
    if (!registry || !registry->_SongSelectAnimation) {
        ComingSoon("map_studio", "studio_coming_soon");
        return;
    }
    registry->OpenSongSelect();
}

void MapStudio::OpenLocked() {
    TapFeedback("studio", "locked");
    if (auto registry = ReferenceHolder::Instance())
        registry->OpenGenericPopup("nilos_studio_is_locked_title", "nilos_studio_is_locked_desc",
                                   "generic_okay", "song_select_locked", nullptr, false);
}

}  // namespace Nilo
