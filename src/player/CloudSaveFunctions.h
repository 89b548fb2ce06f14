#pragma once

#include "platform/engine/Task.h"
#include "platform/services/GameBackend.h"

namespace Nilo {

// The per-player cloud save of the game-services back end: "PlayerProfile" and "PlayerLevel" as
// plain JSON texts. Calls start on the main thread and continue there. Main thread only.
class CloudSaveFunctions {
public:
    // Fire-and-forget: starts the services and signs in anonymously when needed, then writes
    // the records. Cloud-save errors are logged; nothing is retried (the next save writes
    // everything again).
    static void SavePlayerData(engine::services::CloudRecords records);
    // Writes every record in one request, replacing the stored values. Does nothing while the
    // services are down and nobody is signed in. Cloud-save errors are logged; other failures
    // reach the task.
    static engine::Task<void> ForceSaveSingleData(engine::services::CloudRecords records);

private:
    static engine::Task<void> SaveTask(engine::services::CloudRecords records);
};

}  // namespace Nilo
