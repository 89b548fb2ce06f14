#pragma once

#include "app/SingletonComponent.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "player/Structs.h"

namespace engine {
class Button;
}  // namespace engine

namespace Nilo {

class AdRewardButton;

// The ordinary box's contents, from content/boxes.json: both ends of each range are included. The
// same file prices the claw machine's tickets in gold notes.
struct OrdinaryBoxContent {
    int goldMin = 15, goldMax = 25;
    int cloverMin = 10, cloverMax = 25;
    int ticketPrice = 200;

    // The built-in values (and an error line) when the file is missing or broken.
    static OrdinaryBoxContent Load();
};

// The daily free gift box on the hub: free once a day, then by a rewarded ad as often as the player
// watches one. Any opening uses up the day's free box.
class OrdinaryBox : public engine::Component {
public:
    engine::Ref<engine::Button> _Free;
    engine::Ref<AdRewardButton> _Rv;
    engine::Ref<engine::GameObject> _NotReady;

    void Open(bool free);
    void Refresh();

    static OrdinaryBox* Build(engine::GameObject* parent, engine::Vec2 position);

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
};

// The same box opened from elsewhere (the map's ad balloon), without the hub widget.
class OrdinaryBoxManager : public SingletonComponent<OrdinaryBoxManager> {
public:
    void Open(bool free);

    // Marks the day's box used (the widget, when given, follows), then grants and shows a freshly
    // drawn prize; the gift box saves it with the used box.
    static void OpenBox(bool free, OrdinaryBox* widget = nullptr);
    static Structs::Prize DrawPrize();
};

}  // namespace Nilo
