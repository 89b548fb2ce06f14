/*
 * Reads a save record back from the data folder, so that a test checks what was written and not
 * what the game holds in memory; the public readers each pass a file name to one shared helper.
 */
#include "support/StoredRecords.h"

#include "platform/system/Files.h"
#include "player/LocalSaveFunctions.h"

namespace testing_support {

namespace {

// The file is read, decompressed and parsed in that order, and the first step that fails ends it
// with nullopt.
std::optional<engine::JsonValue> StoredRecord(const RealGame& game, const std::string& file) {
    auto stored = engine::Files::ReadAll(game.DataFile("files/" + file));
    if (!stored) return std::nullopt;
    auto text = Nilo::LocalSaveFunctions::DecompressString(*stored);
    if (!text) return std::nullopt;
    auto parsed = engine::Json::Parse(*text);
    if (!parsed.ok()) return std::nullopt;
    return parsed.value;
}
}  // namespace

std::optional<engine::JsonValue> StoredProfile(const RealGame& game) {
    return StoredRecord(game, "PlayerProfile.json");
}

std::optional<engine::JsonValue> StoredLocalProfile(const RealGame& game) {
    return StoredRecord(game, "PlayerLocalProfile.json");
}

std::optional<engine::JsonValue> StoredLevels(const RealGame& game) {
    return StoredRecord(game, "PlayerLevel.json");
}

}  // namespace testing_support
