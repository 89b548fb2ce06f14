/*
 * Shows the player's level and the one after it in two optional texts, on waking and again
 * whenever the matching level builder raises OnReset. The subscription is taken in OnEnable and
 * dropped in OnDisable, so a disabled bar does not follow resets.
 */
#include "actiongames/SlingProgress.h"

#include <string>

#include "actiongames/lilypad/LevelSpawner.h"
#include "actiongames/sling/SegmentManager.h"
#include "player/GameLevelController.h"

namespace Games {

using namespace engine;

void SlingProgress::Awake() {
    UpdateLevels();
}

void SlingProgress::UpdateLevels() {
    const int level = Nilo::GameLevelController::GetLevel(_GameType);
    if (_CurrentLevel) _CurrentLevel->SetText(std::to_string(level));
    if (_NextLevel) _NextLevel->SetText(std::to_string(level + 1));
}

void SlingProgress::OnEnable() {
    // The callback keeps a Ref and tests it, so a reset that outlives this component does nothing.
    auto update = [self = Ref<SlingProgress>(this)] {
        if (self) self->UpdateLevels();
    };
    if (_GameType == Nilo::Enums::MainGames::FrogSling)
        if (auto* builder = FindObjectOfType<Sling::SegmentManager>(true))
            onReset_ = builder->OnReset.Subscribe(update);
    if (_GameType == Nilo::Enums::MainGames::LilypadJump)
        if (auto* builder = FindObjectOfType<Lilypad::LevelSpawner>(true))
            onReset_ = builder->OnReset.Subscribe(update);
}

void SlingProgress::OnDisable() {
    onReset_.Reset();
}

}  // namespace Games
