// The level-save text: read by the registry, rebuilt around the sections of the game modes.
#include "FuzzTarget.h"
#include "player/PlayerLevels.h"
#include "player/SaveManager.h"

namespace {

// A game mode whose section is the same on every save and which ignores reloads, so any difference
// in the rebuilt text comes from the input.
class Mode : public Vesko::ISaveable {
public:
    explicit Mode(std::string key) : key_(std::move(key)) {}
    std::string SaveId() const override { return key_; }
    Vesko::JSONNode Save() override { return {{"level", 4}}; }
    void Reload(const Vesko::JSONNode&) override {}

private:
    std::string key_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const auto text = fuzz::Text(data, size);
    Vesko::SaveManager registry;
    Mode wordSearch("wordsearch");
    Mode dailyPhrase("DailyProgress");
    registry.Register(wordSearch);
    registry.Register(dailyPhrase);
    // Static, so it is set on every run and nothing of the previous input remains.
    Nilo::PlayerLevels::_PlayerLevelsData = std::string(text);
    (void)Vesko::SaveManager::LoadSave(text);
    const std::string rebuilt = registry.Save();
    // Whatever the input was, the registry must be able to read its own output as an object. The
    // trap turns a breach into a crash that the fuzzer reports.
    if (!Vesko::SaveManager::LoadSave(rebuilt).is_object()) __builtin_trap();
    return 0;
}
