#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/Sequence.h"
#include "player/Structs.h"
#include "ui/PopupAnimation.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Nilo {

// One reward row of the gift box: the reward's icon and its quantity.
class GiftboxItem : public engine::Component {
public:
    engine::Ref<engine::Image> _Icon;
    engine::Ref<engine::Image> _SmallIcon;  // always hidden
    engine::Ref<engine::Text> _Quantity;
};

// The gift box: grants a prize bundle and shows it. The currencies are added and the profile saved
// the moment Open is called, before anything shows (the popup may wait behind another one); each
// opening is then presented in its turn when the popup shows: the box shakes, its lid flies off,
// the rows slide out, and Collect sends the currencies flying into their counters.
class GotItemGiftbox : public PopupAnimation {
public:
    engine::Ref<engine::RectTransform> _Giftbox, _Lid;
    engine::Ref<engine::RectTransform> _PremiumBox, _PremiumLid;
    engine::Ref<engine::RectTransform> _MysteryBox, _MysteryLid, _MysteryBack;
    // The container of the reward rows.
    engine::Ref<engine::GameObject> _Icon;
    engine::Ref<engine::GameObject> _Title, _Tag;
    engine::Ref<engine::GameObject> _Sparkles, _Glow, _BigGlow;
    engine::Ref<engine::Text> _ItemTitle, _ItemDescription;
    engine::Ref<GiftboxItem> _RowTemplate;
    // One counter per currency, indexed by its value, each with its fly-in target.
    std::vector<engine::Ref<engine::GameObject>> _Currencies;
    engine::Ref<engine::Button> _CollectBtn;

    void Open(Enums::Giftboxes box, const Structs::Prize& prize);
    // A custom box: grants nothing, shows one row of the icon (a sprite name).
    void Open(Enums::Giftboxes box, std::string title, std::string description, const std::string& icon);
    using PopupAnimation::Open;
    void Collect();
    void Close() override;

    // The horizontal slot of row `row` (from 0) of a box of `entries` entries; none keeps the
    // template's position.
    static std::optional<float> SlotX(int row, int entries);

    // Openings granted but not yet presented.
    std::size_t pendingOpenings() const { return pending_.size(); }
    bool skipped() const { return skipped_; }
    int itemCounter() const { return itemCounter_; }

    static GotItemGiftbox* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Row {
        std::string icon;
        int quantity = 0;
        int currency = -1;  // the currency counted up on collect, or none
        int before = 0, after = 0;
        float iconScale = 1;
    };
    struct Opening {
        Enums::Giftboxes box = Enums::Giftboxes::Ordinary;
        std::string title, description;
        int entries = 0;
        std::vector<Row> rows;
        bool custom = false;
    };

    void Present(const Opening& opening);
    void Reveal(const Opening& opening);
    void Opened();
    void AddRow(const Row& row);
    engine::RectTransform* BodyOf(Enums::Giftboxes box) const;
    engine::RectTransform* LidOf(Enums::Giftboxes box) const;

    std::deque<Opening> pending_;
    int itemCounter_ = 0;
    int itemLength_ = 0;
    engine::Sequence sequence_;
    bool skipped_ = false;
    bool closeOnCollect_ = false;
    std::vector<std::function<void()>> collectList_;
    std::vector<engine::TweenHandle> rowTweens_;
    std::vector<engine::TweenHandle> timers_;
};

}  // namespace Nilo
