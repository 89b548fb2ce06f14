#include "support/StoredRecords.h"

#include "platform/system/Files.h"
#include "player/LocalSaveFunctions.h"

namespace testing_support {

std::optional<engine::JsonValue> StoredProfile(const RealGame& game) {
    auto stored = engine::Files::ReadAll(game.DataFile("files/PlayerProfile.json"));
    if (!stored) return std::nullopt;
    auto text = Nilo::LocalSaveFunctions::DecompressString(*stored);
    if (!text) return std::nullopt;
    auto parsed = engine::Json::Parse(*text);
    if (!parsed.ok()) return std::nullopt;
    return parsed.value;
}

}  // namespace testing_support
