// A word-connect level file, and a saved progress record read against it: the first byte splits
// the input into the level text and the progress text.
#include <string>

#include "FuzzTarget.h"
#include "platform/system/Json.h"
#include "wordgames/wordconnect/LevelData.h"
#include "wordgames/wordconnect/LevelSaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    const auto text = fuzz::Text(data + 1, size - 1);
    const std::size_t split = std::min<std::size_t>(text.size(), data[0] * text.size() / 255);
    WordConnect::LevelData level{std::string(text.substr(0, split))};
    (void)level.Id();
    (void)level.Letters();
    (void)level.BoardRows();
    (void)level.BoardCols();
    for (const auto& word : level.Words()) (void)level.GetLevelWordData(word.Word);
    const auto progress = engine::Json::Parse(text.substr(split));
    WordConnect::LevelSaveData saved(progress.value);
    (void)saved.Misfit(level);
    (void)saved.HasChanged();
    WordConnect::LevelSaveData again(saved.Save());
    WordConnect::LevelSaveData fresh(level);
    (void)fresh.Save();
    return 0;
}
