#pragma once

#include <string>

#include "platform/engine/Task.h"
#include "platform/services/GameBackend.h"
#include "platform/system/StaticResets.h"

namespace Nilo {

// What a cloud read found. A read that failed is not an empty cloud: treating it as one would
// let the next save replace the player's cloud progress with the device's.
enum class CloudReadState {
    Found,   // text holds the stored value
    Absent,  // the player's cloud save has no such key
    Failed,  // the cloud could not be asked or did not answer; what it holds is unknown
};

struct CloudRead {
    CloudReadState state = CloudReadState::Absent;
    std::string text;  // the stored value when Found, else empty

    bool found() const { return state == CloudReadState::Found; }
};

// The per-player cloud save of the game-services back end: "PlayerProfile" and "PlayerLevel" as
// plain JSON texts. Calls start on the main thread and continue there. Main thread only.
//
// Writes are held until the account start-up has read this run's cloud copy (and merged it into
// the profile played): before that, a save would put the device's profile over progress the game
// has not seen. A failed read holds them again, until the start-up opens them once more.
class CloudSaveFunctions {
public:
    static constexpr int KeyCheckTries = 3;
    static constexpr double KeyCheckRetrySeconds = 1.0;

    // Fire-and-forget: starts the services and signs in anonymously when needed, then writes
    // the records. Cloud-save errors are logged; nothing is retried (the next save writes
    // everything again).
    static void SavePlayerData(engine::services::CloudRecords records);
    // Writes every record in one request, replacing the stored values. Does nothing while the
    // writes are held, the services are not initialized or nobody is signed in. Cloud-save
    // errors are logged; other failures reach the task.
    static engine::Task<void> ForceSaveSingleData(engine::services::CloudRecords records);

    // The "PlayerProfile" record.
    static engine::Task<CloudRead> GetPlayerData();
    // One record. Cloud-save errors are logged and read as Failed; other failures reach the task.
    static engine::Task<CloudRead> RetrieveSpecificData(std::string key);
    // The "PlayerLevel" record, loaded only when the key check finds it.
    static engine::Task<CloudRead> RetrievePlayerLevels();
    // Whether the player's cloud save holds the key: Found or Absent, or Failed when the list of
    // keys could not be had in KeyCheckTries tries, KeyCheckRetrySeconds of real time apart.
    static engine::Task<CloudReadState> CheckForKey(std::string key);

    static bool WritesAllowed() { return writesAllowed_; }
    // The account start-up, once this run's cloud copy has been read and merged.
    static void AllowWrites();
    static void HoldWrites(const std::string& reason);

    static void ResetStatics() { writesAllowed_ = false; }
    TAMBREL_STATICS_RESET(ResetStatics);

private:
    static engine::Task<void> SaveTask(engine::services::CloudRecords records);
    static bool CanReachCloud();
    // Loads one key; cloud-save errors are logged and read as Failed, others are rethrown.
    static engine::Task<CloudRead> LoadOne(std::string key);

    static inline bool writesAllowed_ = false;
};

}  // namespace Nilo
