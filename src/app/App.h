#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/services/PlayerInfo.h"
#include "platform/system/StaticResets.h"

namespace Nilo {

class PlayerProfile;
class PlayerLocalProfile;

// The application object: the first persistent object of the run. It starts the outside services,
// holds the loaded profiles and the start-up flags that the whole game reads, and owns the one
// save entry point with its 30-second timer and its own triggers (currency change, focus loss).
class App : public engine::Component {
public:
    static inline engine::Ref<App> inst;
    // Null until the account start-up publishes them.
    static inline std::shared_ptr<PlayerProfile> m_PlayerProfile;
    static inline std::shared_ptr<PlayerLocalProfile> m_PlayerLocalProfile;
    // The cloud account's info (linked identities), once signed in.
    static inline std::optional<engine::services::PlayerInfo> m_PlayerInfo;
    // Every save is refused while this is false.
    static inline bool isLoggedIn = false;
    // Raised by the account start-up each time loading finishes, after isLoggedIn is set.
    static inline engine::Event<> OnPlayerDataLoaded;
    // Work that must run before the next save. A feature subscribes and drops its subscription
    // when the work gets done some other way; every SaveAllData call runs what is subscribed,
    // then clears it, even when the save is then refused.
    static inline engine::Event<> AnyFinalSaves;
    static constexpr float SaveInterval = 30;
    // The cloud step runs at most once per this many seconds of scaled time.
    static constexpr float CloudSaveInterval = 5;

    // The one save entry point. locallyOnly skips the cloud step; skipCheck skips the connectivity
    // test of the cloud step (focus loss, sign-in from the settings). Never throws.
    static void SaveAllData(bool locallyOnly, bool skipCheck);

    // The signed-in player id while the back end's services are initialized, else nothing.
    static std::optional<std::string> GetPlayerID();
    // The same id, else the device's unique id.
    static std::string GetPlayerIDUnique();
    // Stores the main camera's world bounds in Config::Screen.
    static void SetScreenDetails();

    // After the remote settings are applied: the word-length rewards and the analytics user
    // properties.
    void SetupConfigValues();
    // Handler of a currency change: one save a real second later, per change.
    void CurrencySave(bool updateDisplay);
    // Handler of OnPlayerDataLoaded.
    void PlayerDataLoaded();
    // Handler of the account start-up's everything-loaded event.
    void SetupAnalyticsAccount();
    // Handler of a change of the player's user name.
    void UpdateUsername();

    float saveTime = SaveInterval;
    float lastSavedOnline = 0;

    // Set while SaveAllData runs the final saves, so a handler that saves does not run them again.
    static inline bool m_RunningFinalSaves = false;

    // Clears every static above.
    static void ResetStatics();
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    static engine::Task<void> StartSocialSdk(engine::Ref<App> app);
    void InitCallback();
    engine::Routine SaveDataCorountine();
    engine::Routine SaveAfterCurrencyChange();
    // Refusals, then the local save and the cloud step.
    void Save(bool locallyOnly, bool skipCheck);

    engine::Subscription playerDataLoaded_;
    engine::Subscription currencyChanged_;
    engine::Subscription everythingLoaded_;
    engine::Subscription usernameUpdated_;
};

}  // namespace Nilo
