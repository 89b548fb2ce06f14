#include "support/StoredRecords.h"

#include "platform/system/Files.h"
#include "player/LocalSaveFunctions.h"

namespace testing_support {

namespace {
std::optional<engine::JsonValue> Stored(const RealGame& game, const char* file) {
    auto stored = engine::Files::ReadAll(game.DataFile(file));
    if (!stored) return std::nullopt;
    auto text = Nilo::LocalSaveFunctions::DecompressString(*stored);
    if (!text) return std::nullopt;
    auto parsed = engine::Json::Parse(*text);
    if (!parsed.ok()) return std::nullopt;
    return parsed.value;
}
}  // namespace

std::optional<engine::JsonValue> StoredProfile(const RealGame& game) {
    return Stored(game, "files/PlayerProfile.json");
}

std::optional<engine::JsonValue> StoredLevels(const RealGame& game) {
    return Stored(game, "files/PlayerLevel.json");
}

}  // namespace testing_support
