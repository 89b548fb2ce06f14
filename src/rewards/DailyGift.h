#pragma once

#include <string>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/tween/TweenHandle.h"
#include "ui/PopupAnimation.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class UIAttractor;

namespace Nilo {

// One day of the seven-day calendar: currencies, or a song, and when its check mark pops.
struct DailyGiftDay {
    struct Entry {
        Enums::Currency currency = Enums::Currency::GOLD_NOTES;
        int quantity = 0;
    };
    std::vector<Entry> entries;
    std::string song;  // a song's content id, for the song day
    float checkDelay = 0;
};

// The seven gifts, from "content/daily_gifts.json"; the built-in days stand in, logged, for a
// missing or broken file.
std::vector<DailyGiftDay> BuiltInDailyGifts();
std::vector<DailyGiftDay> LoadDailyGifts();

// The calendar's content: the seven day tiles with their check marks, the claim button or the
// countdown to the next gift, and the counters the gifts fly into.
class DailyGift : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> _Tops;
    std::vector<engine::Ref<engine::GameObject>> _Checks;
    engine::Ref<engine::Text> _TimeRemaining;
    engine::Ref<engine::Button> _Claim;
    // One per currency value; their panel is the first one's parent.
    std::vector<engine::Ref<UIAttractor>> _Currencies;
    // Where each day's gifts fly from, in the order of that day's entries.
    std::vector<std::vector<engine::Ref<engine::RectTransform>>> _Starts;
    engine::Ref<engine::GameObject> _Close;

    void Claim();
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine PopCheck(int day, float delay);
    void GiveDecoration();

    std::vector<DailyGiftDay> days_;
    engine::TweenHandle wiggle_;
    engine::Subscription midnight_;
};

// The calendar popup's frame: a backdrop that fades in and a banner that drops in from above to
// rest a little below the middle.
class DailyGiftAnimation : public PopupAnimation {
public:
    static constexpr float GotoY = -35.1f;

    // Nothing while the calendar is already up.
    void Open() override;

    // The calendar popup under `parent`, hidden.
    static engine::GameObject* Build(engine::GameObject* parent);

private:
    bool shown_ = false;
};

// The hub's daily-gift widget: claim when a gift waits, view otherwise, with the countdown; gone
// after the seventh gift.
class DailyGiftBox : public engine::Component {
public:
    static inline engine::Event<> DailyGiftUpdate;

    engine::Ref<engine::Button> _ClaimBtn, _ViewBtn;
    engine::Ref<engine::Text> _TimeRemaining;
    engine::Ref<engine::GameObject> _Icon, _ClaimedAll, _TimePlate;

    void Refresh();
    static void OpenCalendar();
    static engine::GameObject* Build(engine::GameObject* parent, engine::Vec2 at);
    static void ResetStatics() { DailyGiftUpdate.Clear(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Subscription midnight_, update_;
};

}  // namespace Nilo
