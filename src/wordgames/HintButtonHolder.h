#pragma once

#include <functional>
#include <string>

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Nilo {

// One hint button of a word game: locked until its level, then paid with clovers or, for a
// holder with an ad button and too few clovers, a rewarded ad.
class HintButtonHolder : public engine::Component {
public:
    Enums::MainGames _WordGameType = Enums::MainGames::WordPuzzles;
    Enums::Hint _Type = Enums::Hint::Single;
    engine::Ref<engine::Button> _Locked;
    engine::Ref<engine::Button> _Ad;
    engine::Ref<engine::Button> _Currency;
    engine::Ref<engine::Text> _PriceText;
    engine::Ref<engine::Text> _LockedText;
    int levelUnlocked = 0;
    bool setup = false;

    // Once per holder: unlock level, price and the locked button's popup.
    void Setup();
    void SetAvailableButton(int level, bool wasLevelCompleted, bool isInFute);
    void SetActiveButton(bool active);
    void DisableAll();

    int price() const { return price_; }

    // A holder with a pay button, and the locked and ad buttons when asked for.
    static HintButtonHolder* Build(engine::GameObject* parent, std::string name, Enums::MainGames game,
                                   Enums::Hint type, engine::Vec2 position, bool withLocked, bool withAd);

private:
    void OpenLockedPopup() const;

    int price_ = 0;
    std::string lockedTitle_;
    std::string lockedDesc_;
    std::string lockedScreen_;
};

// The word games' hint lessons. The first use of the taught hint is on the house once per lesson
// and player: when the clovers fall short of the price, the full price is added and `lesson` is
// kept in the profile, so a lesson seen again adds nothing.
void TopUpForHintLesson(const std::string& lesson, int price);
// The taught button pulses until its first tap, which stops the pulse, puts its scale back and
// then runs `tapped` (the hint itself is paid and applied by the button's own binding). The
// returned pulse is the caller's to stop early; the tap listener lives as long as `owner`.
engine::TweenHandle PulseUntilTapped(const engine::Object& owner, engine::Button& target,
                                     std::function<void()> tapped);

}  // namespace Nilo
