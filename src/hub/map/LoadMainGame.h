#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace Nilo {

// The play button of a game with a scene of its own: the scene loads over the hub behind the fade,
// and once the screen is dark the hub steps aside.
class LoadMainGame : public engine::Component {
public:
    std::string _Scene;

    void Load();
    // The same steps for any game scene (the mini-game cards use them too).
    static void LoadScene(const std::string& scene);

protected:
    void Awake() override;
};

}  // namespace Nilo
