#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/system/StaticResets.h"
#include "player/ILoadingBar.h"

namespace engine {
class Image;
}

namespace Nilo {

// The title screen: a loading bar that rises with the hub's background load, and the hand-over to
// the hub behind the fader once the account start-up has loaded everything. The hub becomes the
// active scene only when all three hold: everything loaded, the fade to opaque done, the hub
// load at 0.9.
class TitleAnimation : public engine::Component, public ILoadingBar {
public:
    // The game's frame rate, unless the player chose one when starting the program.
    static constexpr int TargetFrameRate = 60;
    // The rate chosen when the program was started (its --fps option); 0: none chosen.
    static inline int chosenFrameRate = 0;
    static void ResetStatics() { chosenFrameRate = 0; }
    TAMBREL_STATICS_RESET(ResetStatics);

    // Set once the fade to opaque before the swap is done: lets the hub activate.
    bool shouldSwapScene = false;
    bool hasLoadedEverything = false;
    engine::Ref<engine::Image> _Slider;
    // Only ever rises.
    float sliderVal = 0;

    // To v when v is larger; with add, to the larger of the two plus v.
    void SetSliderVal(float v, bool add) override;
    // The account start-up has finished.
    void Loaded() { hasLoadedEverything = true; }

    // The title scene: background, logo and loading bar, and the account start-up (kept across
    // scene loads: its connectivity watch runs for the whole game).
    static void Build(engine::Scene scene);

protected:
    void Awake() override;

private:
    void ShowSlider();
    // Lets the held hub load activate once it is at 0.9 and the swap is allowed.
    void LetHubGoWhenReady();
    engine::Routine LoadHub();
    engine::Routine SwapWhenEverythingLoaded();

    engine::Subscription everythingLoaded_;
    std::shared_ptr<engine::AsyncOperation> hubLoad_;
};

}  // namespace Nilo
