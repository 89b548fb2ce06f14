#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/system/StaticResets.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class UIAttractor;

namespace Nilo {

// The prize wheel of the level-complete popup. Shown, it lays out the first wheel (gold notes or
// clovers) and spins it once for free; after that it turns into the bonus wheel of every currency,
// which a rewarded ad spins once more. Each winner is drawn by weight before the disc turns, and
// paid as the spin starts, so a popup closed mid-spin keeps the prize.
class LevelCompleteWheel : public engine::Component {
public:
    struct Entry {
        Enums::Currency currency = Enums::Currency::GOLD_NOTES;
        int quantity = 0;
        int weight = 0;
    };
    // The two wheels' tables, from "content/wheels.json" (the built-in values stand in, logged,
    // for a missing or broken file). The first wheel lists its four gold slots; the clover side
    // repeats them with clovers. A bonus entry of PENCIL turns into PAINTBRUSH once the player
    // holds a pencil.
    struct Tables {
        std::vector<Entry> first;
        std::vector<Entry> bonus;
    };
    static Tables BuiltInTables();
    static Tables LoadTables();

    float spinTime = 2;
    engine::Ref<UIAttractor> _Clover, _Coin, _Pencil, _Paintbrush, _Ticket;
    engine::Prefab _Triangle;
    engine::Ref<engine::RectTransform> toSpin;
    std::vector<engine::Ref<engine::RectTransform>> _Sections;
    std::vector<engine::Ref<engine::Image>> _Icons;
    std::vector<engine::Ref<engine::Text>> _IconsText;
    engine::Ref<engine::GameObject> _Currencies;
    std::vector<engine::Ref<engine::GameObject>> _CurrencyChildren;

    // The entries on the wheel now, by entry index.
    std::vector<Entry> prize;
    std::map<int, int> winningSegmentDictionary;  // segment -> entry
    int winIndex = 0;
    int winSegment = 0;
    int targetAngle = 0;
    int totalSegments = 8;
    bool hasSpun = false;
    bool bonusWheel = false;
    engine::Ref<engine::GameObject> triangle;

    // Gold (0) or clovers (1) on the next first wheel: drawn at the run's first wheel, then
    // alternating.
    static inline int winType = -1;
    static void ResetStatics() { winType = -1; }
    TAMBREL_STATICS_RESET(ResetStatics);

    // Spins to the drawn winner and pays it now; the marker, fly-in and sounds follow the stop.
    void Spin();
    // Turns into the bonus wheel after 1.5 s (at once without delay).
    void UpdateWheel(bool delay);
    // The profile's lucky-box count has reached its cadence: a lucky box waits to be opened.
    static bool LuckyBoxReady();
    // The segment whose prize wins the next spin.
    int SegmentOf(int entry) const;

    // The wheel under `parent`, hidden; the popup shows it.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void OnEnable() override;

private:
    UIAttractor* TargetOf(Enums::Currency currency) const;
    void LayOut(const std::vector<Entry>& entries);
    static int WeightedPick(const std::vector<int>& weights);
    void LayOutFirstWheel();
    void LayOutBonusWheel();
    engine::Routine SpinLater();
    engine::Routine SwitchToBonus(bool delay);
    void OnSpinStopped(int segment, Enums::Currency currency, int quantity, int before, int after,
                       bool firstSpin);

    Tables tables_;
    bool tablesRead_ = false;
};

}  // namespace Nilo
