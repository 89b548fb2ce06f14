#pragma once

#include <string_view>
#include <vector>

#include "actiongames/tilematch/Icon.h"
#include "platform/engine/Scene.h"

namespace Nilo::BonusGames::TileMatch {

// The scene "TileMatch": the sinking board with its finish line, the score, the countdown, the
// guide and the back button.
struct TileMatchScene {
    static void Build(engine::Scene scene);
    // The icons named in assets/content/tilematch.json; a broken list gives the built-in six.
    static std::vector<Icon> LoadIcons();
    static std::vector<Icon> ParseIcons(std::string_view text, std::string_view source);
};

}  // namespace Nilo::BonusGames::TileMatch
