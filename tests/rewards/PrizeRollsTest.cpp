// The capsule machine's choices: the game of each box and the prizes rolled from the weight
// tables, on the engine's seeded random generator in a game as the program starts it.
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/App.h"
#include "app/Config.h"
#include "hub/music/SongsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/system/CrashLog.h"
#include "platform/system/Random.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "rewards/Gachapon.h"
#include "rewards/GachaponGameManager.h"
#include "support/RealGame.h"

namespace {

using Games = Nilo::Enums::GachaponGames;
using Manager = Nilo::GachaponGameManager;
using Type = Nilo::GachaponGameManager::RewardType;
using Nilo::App;
using Nilo::Enums::Currency;
using Nilo::Structs::Prize;

// Every test starts from a game already at the hub, because the choices and the rolls read the
// player's profiles and the song list of the running game.
class PrizeRollsTest : public testing_support::RealGameTest {
protected:
    void SetUp() override { game.StartToHub(); }
    // Each call makes a new machine, so nothing is remembered in the component. The turns carry on
    // from one call to the next through the queue in the local profile.
    static Nilo::Gachapon& Machine() {
        return *engine::GameObject::Create("Machine")->AddComponent<Nilo::Gachapon>();
    }
    static void SetBalance(Currency currency, int amount) {
        Nilo::EconomyFunctionsLocal::SetPlayerCurrency(currency, amount, false);
    }
};

TEST_F(PrizeRollsTest, TheFirstSixBoxesFollowTheScriptAndLaterOnesTakeTurns) {
    auto& box = App::m_PlayerProfile->_LuckyBox;
    auto& device = *App::m_PlayerLocalProfile;
    for (int opened = 1; opened <= 6; ++opened) {
        box.Opened = opened;
        // The number of opened boxes counts from 1 and the script from 0, so box 1 takes entry 0
        // and box 6 takes entry 5.
        EXPECT_EQ(Machine().ChooseGame(), Nilo::Config::Settings::GachaOrder[opened - 1]) << opened;
        EXPECT_TRUE(device.gachaQueueOrder.empty()) << "the script leaves the queue alone";
    }
    std::vector<Games> picked;
    // From the seventh box on the queue decides. It was empty until now, so the first of these
    // choices fills it.
    for (int opened = 7; opened <= 9; ++opened) {
        box.Opened = opened;
        picked.push_back(Machine().ChooseGame());
    }
    EXPECT_EQ(picked, (std::vector<Games>{Games::LuckyBox, Games::BalloonPop, Games::LuckySpin}));
    // A chosen game moves from the front to the back. After three choices the three that have not
    // had a turn stand first, followed by the chosen ones in the order they were played.
    EXPECT_EQ(device.gachaQueueOrder,
              (std::vector<Games>{Games::GrassBelt, Games::WishingTree, Games::ScratchAndWin, Games::LuckyBox,
                                  Games::BalloonPop, Games::LuckySpin}));

    // A queue that is not empty is used as it is, without adding the games it lacks. Two entries
    // therefore simply alternate over four choices.
    device.gachaQueueOrder = {Games::WishingTree, Games::GrassBelt};
    picked.clear();
    for (int i = 0; i < 4; ++i) picked.push_back(Machine().ChooseGame());
    EXPECT_EQ(picked, (std::vector<Games>{Games::WishingTree, Games::GrassBelt, Games::WishingTree,
                                          Games::GrassBelt}));
}

TEST_F(PrizeRollsTest, OneEntryRollsGiveSongsMaterialsOrTicketsAsThePlayerStands) {
    auto songs = Nilo::SongsManager::Instance();
    auto& owned = App::m_PlayerProfile->_SongsOwned;
    const Nilo::Enums::Songs first = *songs->GetFirstUnownedSongEnum();
    // The table is a named variable because a roll works on the caller's table and may remove
    // entries from it, as the case with every song owned shows.
    Manager::WeightTable songOnly{{Type::Song, 100}};
    Prize prize = Manager::GetSinglePrize(songOnly);
    EXPECT_EQ(prize.title, "New Song!");
    EXPECT_EQ(prize.type, std::vector<Nilo::Structs::RewardKind>{first});

    // The next song without a record: 50 gold notes.
    auto& all = songs->_AllItems;
    // Only the song's record goes from the list. The player still does not own it, so it remains
    // the next song to give but has nothing to be given from.
    std::erase_if(all, [&](const auto& song) { return song->Id == Nilo::Enums::GetGuidFromSong(first); });
    songOnly = {{Type::Song, 100}};
    prize = Manager::GetSinglePrize(songOnly);
    EXPECT_EQ(prize.title, "More Currency!");
    EXPECT_EQ(prize.type, std::vector<Nilo::Structs::RewardKind>{Currency::GOLD_NOTES});
    EXPECT_EQ(prize.quantity, std::vector<int>{50});

    // Every song of the order owned (they are the lucky box's songs): the table loses its song
    // entry, nothing is left to pick, and 30 gold notes are given.
    for (auto song : Nilo::Config::Settings::GachaSongOrder)
        owned.emplace_back(Nilo::Enums::GetGuidFromSong(song));
    prize = Manager::GetSinglePrize(songOnly);
    // The removal is made in the caller's table, so the missing entry can be seen here after the
    // call.
    EXPECT_TRUE(songOnly.empty());
    EXPECT_EQ(prize.quantity, std::vector<int>{30});
    EXPECT_EQ(engine::CrashLog::Keys()["GetSinglePrize"], "null");

    // Currencies: a ticket held always gives a collection material; without tickets the draw
    // below 0.3 does, else one or two tickets.
    struct Row {
        const char* name;
        int tickets;
        // With a ticket held this is false on purpose: a high draw alone would give tickets, so
        // the pencil in that row can only come from the ticket.
        bool drawBelow;  // the seed's draw falls below 0.3
        Currency expected;
    };
    // The search repeats the draws of a roll: first the pick from the table, then the chance that
    // is compared with 0.3. It tries seeds from 1 until that second draw falls on the wanted side.
    // A roll that drew in another order would need this changed too.
    auto seedFor = [](bool below) {
        for (int seed = 1;; ++seed) {
            engine::Random::InitState(seed);
            engine::Random::Range(0, 100);
            if ((engine::Random::value() < 0.3f) == below) return seed;
        }
    };
    const Row rows[] = {{"a ticket held", 1, false, Currency::PENCIL},
                        {"no tickets, a low draw", 0, true, Currency::PENCIL},
                        {"no tickets, a high draw", 0, false, Currency::TICKETS}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetBalance(Currency::TICKETS, row.tickets);
        // The search has used up draws of the generator, so the seed it found is set again just
        // before the roll.
        engine::Random::InitState(seedFor(row.drawBelow));
        Manager::WeightTable currencyOnly{{Type::Currency, 100}};
        prize = Manager::GetSinglePrize(currencyOnly);
        ASSERT_EQ(prize.type.size(), 1u);
        EXPECT_EQ(prize.type[0], Nilo::Structs::RewardKind{row.expected});
        if (row.expected == Currency::TICKETS) {
            EXPECT_EQ(prize.title, "Claw Machine");
            EXPECT_TRUE(prize.quantity[0] == 1 || prize.quantity[0] == 2);
        } else {
            EXPECT_EQ(prize.title, "Collection");
            // The player has no collection progress here, so the roll notes "null" under this key
            // and falls back to the pencil.
            EXPECT_EQ(engine::CrashLog::Keys()["GetSinglePrizeCollectionProgress"], "null");
        }
    }
}

TEST_F(PrizeRollsTest, TheMaterialFollowsTheStorybookPageInProgress) {
    using Nilo::Collections::SketchState;
    struct Row {
        const char* name;
        std::vector<SketchState> pages;
        int pencils, paintbrushes;
        Currency expected;
    };
    // Finished pages are passed over and the first unfinished one decides. A sketched page asks
    // for paint even with equal balances. A fresh page takes whichever is held less: 3 pencils
    // against 1 brush give a brush, and a tie of 2 and 2 gives a pencil.
    const Row rows[] = {
        {"a sketched page wants paint",
         {SketchState::Rendered, SketchState::Sketched},
         0,
         0,
         Currency::PAINTBRUSH},
        {"a fresh page, fewer brushes",
         {SketchState::Rendered, SketchState::NotStarted},
         3,
         1,
         Currency::PAINTBRUSH},
        {"a fresh page, a tie", {SketchState::Rendered, SketchState::NotStarted}, 2, 2, Currency::PENCIL},
        {"nothing begun", {SketchState::NotStarted, SketchState::NotStarted}, 0, 0, Currency::PENCIL},
    };
    // Holding a ticket rules out tickets as a prize, so each row gives a material without any seed
    // being chosen.
    SetBalance(Currency::TICKETS, 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto& progress = App::m_PlayerProfile->CollectionsProgress;
        // Progress is built anew for each row, otherwise the pages of the row before would still
        // take part in the choice.
        progress.clear();
        progress.emplace_back(Nilo::Enums::CollectionName::Collection1);
        for (std::size_t i = 0; i < row.pages.size(); ++i)
            progress.back().SketchesProgress.push_back({static_cast<int>(i), row.pages[i]});
        SetBalance(Currency::PENCIL, row.pencils);
        SetBalance(Currency::PAINTBRUSH, row.paintbrushes);
        Manager::WeightTable currencyOnly{{Type::Currency, 100}};
        EXPECT_EQ(Manager::GetSinglePrize(currencyOnly).type[0], Nilo::Structs::RewardKind{row.expected});
    }
}

TEST_F(PrizeRollsTest, MultiEntryRollsStartFromTheCoreRollAndKeepTheirRanges) {
    engine::Random::InitState(7);
    Manager::WeightTable core = Manager::_CoreWeights();
    const Prize first = Manager::GetSinglePrize(core);
    // Setting the same seed again makes both rolls go through the same draws, so equal kinds show
    // that the first entry comes from the core weights and not from the table passed in.
    engine::Random::InitState(7);
    Manager::WeightTable noBlank{{Type::Currency, 50}};
    const Prize rolled = Manager::GetMultiPrize(noBlank, 1);
    EXPECT_EQ(rolled.type, first.type) << "one entry is the core roll alone";

    std::set<int> large, small;
    bool acorn = false;
    for (int seed = 0; seed < 300; ++seed) {
        engine::Random::InitState(seed);
        const Prize prize = Manager::GetMultiPrize(noBlank, 3);
        for (const auto& kind : prize.type) acorn = acorn || std::holds_alternative<Nilo::Enums::Acorn>(kind);
        // With all the weight on the blank, each extra entry has to be one. A blank is given as an
        // acorn, which is why the last kind is checked.
        Manager::WeightTable blanks{{Type::Blank, 100}, {Type::Currency, 0}};
        const Prize allBlank = Manager::GetMultiPrize(blanks, 3);
        EXPECT_TRUE(std::holds_alternative<Nilo::Enums::Acorn>(allBlank.type.back()));
    }
    EXPECT_FALSE(acorn) << "a table without a blank never draws one";
    // The extra entries' amounts, drawn alone: 25..75 for gold notes and clovers, 1..2 otherwise.
    for (int seed = 0; seed < 2000; ++seed) {
        engine::Random::InitState(seed);
        Manager::WeightTable currencyOnly{{Type::Currency, 100}};
        const Prize prize = Manager::GetMultiPrize(currencyOnly, 2);
        // A second entry merged into the first sums with it; keep the rolls of a new kind only.
        if (prize.type.size() != 2) continue;
        // std::get would throw for any other kind. The table holds currency alone, so a second
        // entry of a new kind is always a currency.
        const auto c = std::get<Currency>(prize.type[1]);
        (c == Currency::GOLD_NOTES || c == Currency::CLOVER ? large : small).insert(prize.quantity[1]);
    }
    // Two thousand seeds are enough for both ends to turn up, so the smallest and largest amounts
    // show that the range includes 25 and 75 themselves.
    EXPECT_EQ(*large.begin(), 25);
    EXPECT_EQ(*large.rbegin(), 75);
    EXPECT_EQ(small, (std::set<int>{1, 2}));

    engine::LogCapture log;
    // The core roll is made even when no entry is asked for, so one kind stands against an
    // expected count of zero. The roll is then dropped for the default prize and the mismatch is
    // logged.
    const Prize mismatch = Manager::GetMultiPrize(noBlank, 0);
    EXPECT_EQ(mismatch, Manager::DefaultPrize());
    EXPECT_TRUE(log.Contains("Mismatch in prize count. Expected: 0, Actual: 1"));
    EXPECT_EQ(engine::CrashLog::Keys()["ErrorLog"], "Mismatch in prize count. Expected: 0, Actual: 1");
}

TEST_F(PrizeRollsTest, AllLuckyBoxSongsOwnedTakesTheSongOutOfTheSharedTable) {
    auto songs = Nilo::SongsManager::Instance();
    // Ownership goes by the purchase type in the song list, so every song the lucky box can give
    // is taken before the first roll.
    for (const auto& song : songs->_AllItems)
        if (song->PurchaseType == Nilo::Enums::ItemPurchaseType::LuckyBox)
            App::m_PlayerProfile->_SongsOwned.push_back(song->Id);
    // This is a reference to the table that later rolls share, not a copy, so an entry removed by
    // a roll stays removed.
    auto& table = Manager::Weights(Games::LuckyBox);
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        const Prize prize = Manager::GetSinglePrize(table);
        EXPECT_FALSE(std::holds_alternative<Nilo::Enums::Songs>(prize.type[0]));
    }
    EXPECT_EQ(table.size(), 1u);
    // Giving up the songs does not bring the entry back, because a roll only ever took it out of
    // the table.
    App::m_PlayerProfile->_SongsOwned.clear();
    EXPECT_EQ(Manager::Weights(Games::LuckyBox).size(), 1u) << "out for the rest of the run";
}

}  // namespace
