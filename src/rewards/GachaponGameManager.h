#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Enums.h"
#include "app/SingletonComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/system/StaticResets.h"
#include "player/GachaponGameObj.h"
#include "player/Structs.h"

namespace Nilo {

// The prize games of the capsule machine: their templates, the weight tables and the prize rolls,
// opening the machine and the prize-won screen. The first six lucky boxes follow the script; from
// the seventh on the games take turns and the prizes are rolled. Main thread only.
class GachaponGameManager : public SingletonComponent<GachaponGameManager> {
public:
    // The kinds a weight table weighs: a song, a currency, the blank (an acorn, never granted).
    enum class RewardType { Song, Currency, Blank };
    // Insertion-ordered: the weighted pick walks the entries in this order.
    using WeightTable = std::vector<std::pair<RewardType, int>>;
    static constexpr const char* RollsFile = "content/prize_rolls.json";

    std::vector<GachaponGameObj> gachaponGames;
    engine::Prefab _GachaponMachine, _GachaponWin;
    // The prize games' screen builders, by the template names of their assets.
    std::map<std::string, engine::Prefab> gameTemplates;

    // The tables, shared for the run (a song entry removed stays out), from the rolls file.
    static WeightTable& _CoreWeights();
    static WeightTable& Weights(Enums::GachaponGames game);
    // How many entries the game's roll draws (1 for the one-entry rolls).
    static int RollCount(Enums::GachaponGames game);

    // From the seventh lucky box on, the box is not scripted.
    static bool PassedFute();
    // The prize of the current box for the game: the script's, or the game's roll.
    static Structs::Prize PrizeFor(Enums::GachaponGames game);
    static Structs::Prize GetSinglePrize(WeightTable& table);
    static Structs::Prize GetMultiPrize(WeightTable& table, int count);
    static Structs::Prize DefaultPrize();
    static std::optional<RewardType> GetRandomTypeByWeight(WeightTable& table);
    std::optional<GachaponGameObj> GetGachaponGame(Enums::GachaponGames game) const;
    // An error of the rolls: the log, the crash reporter's lines and its key "ErrorLog".
    static void ErrorLog(const std::string& text);

    // The picture of a reward in the prize games: the cassette for a song, the currency's icon,
    // the acorn for the blank; empty for anything else.
    static std::string RewardIcon(const Structs::RewardKind& kind);
    // The shared end of a prize game: its prize to the prize-won screen, then the game's screen
    // fades out over `fadeSeconds` and goes.
    static void FinishGame(engine::GameObject& screen, const Structs::Prize& prize, float fadeSeconds);

    static void OpenMachine();
    // The prize-won screen for the prize, unless one is up already (logged).
    bool OpenGachaWin(const Structs::Prize& prize);

    static void ResetStatics();
    TAMBREL_STATICS_RESET(ResetStatics);
};

}  // namespace Nilo
