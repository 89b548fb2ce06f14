#pragma once

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/ui/Text.h"

namespace Games {

// The current and the next level on a jumping game's progress bar.
class SlingProgress : public engine::Component {
public:
    Nilo::Enums::MainGames _GameType = Nilo::Enums::MainGames::FrogSling;
    engine::Ref<engine::Text> _CurrentLevel, _NextLevel;

    void UpdateLevels();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription onReset_;
};

}  // namespace Games
