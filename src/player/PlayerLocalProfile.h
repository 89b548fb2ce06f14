#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/Event.h"
#include "platform/system/DateTime.h"
#include "platform/system/Json.h"
#include "player/OrderedMap.h"
#include "teashop/ContainerType.h"

namespace Nilo {

// What belongs to this device only: pacing state, rotation queues, notices already shown, the
// ad counts of the watch-ads products and the hand the player plays with. Saved on the device,
// never sent to the cloud. Main thread only, but for subscribing to the hand change.
class PlayerLocalProfile {
public:
    PlayerLocalProfile() = default;

    // Written, in this order.
    bool firstGacha = true;
    int _ClosetVersion = 0;
    int _MapVisits = 0;
    int _BalloonsShown = 0;
    bool _GameCenter = false;
    bool _StreakAwardPending = false;
    // _RightHanded comes here; see RightHanded().
    bool facebookShown = false;
    bool discordShown = false;
    bool rateUsShown = false;
    bool instagramShown = false;
    bool xShown = false;
    bool freeBonusDone = false;
    bool newLilypadJump = false;
    float _WordSearchOpacity = 0.5f;
    bool studioMiniPlayerShuffle = false;
    Enums::MapLocations _LastMapLocation = Enums::MapLocations::BobaShop;
    std::vector<Enums::ShopInterstitials> interstitialQueueOrder;
    std::vector<Enums::GachaponGames> gachaQueueOrder;
    OrderedMap<std::string, int> _AdCounts;  // by product id
    OrderedMap<ContainerType, bool> _CookingUnlocksShown;
    OrderedMap<std::string, bool> _CustomerUnlocksShown;  // by customer id
    // Local times; written only when set.
    std::optional<engine::DateTime> _StreakCompletedShownToday;
    std::optional<engine::DateTime> _DayStreakCompletedShownToday;
    std::optional<engine::DateTime> _RateUsShownTime;

    bool RightHanded() const { return _RightHanded; }
    // Raises OnRightHandedChanged when the hand changes.
    void SetRightHanded(bool rightHanded);
    // The new hand; subscribing is safe from any thread.
    static inline engine::ThreadSafeEvent<bool> OnRightHandedChanged;

    // 0 for a product without a count; nothing is added.
    int GetAdCount(std::string_view productId) const;
    void SetAdCount(std::string_view productId, int count);

    engine::JsonValue Serialize() const;
    // Fills a freshly built record; what is absent or unreadable keeps its default (logged where
    // it was there but bad). Reading the hand raises no change event.
    void Deserialize(const engine::JsonValue& node);
    // The same from the stored text; text that is no JSON is logged and changes nothing.
    void DeserializeText(std::string_view text);
    // True when a stored value is a device profile (some of its members, each of its type).
    static bool ReadsAsRecord(const engine::JsonValue& value);

    std::string ToString() const;  // indented, for logs and the developer tools

private:
    bool _RightHanded = true;
};

}  // namespace Nilo
