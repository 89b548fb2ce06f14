// The capsule machine in the game as the program starts it: a full lucky box opens it, the spin
// rolls out the box's game, and the prize-won screen grants and saves what the box held.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/RenderModule.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScratchCard.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "rewards/GachaWin.h"
#include "rewards/Gachapon.h"
#include "rewards/gachapongame/BubblePopController.h"
#include "rewards/gachapongame/GrassBeltController.h"
#include "rewards/gachapongame/ScratchAndWinController.h"
#include "rewards/gachapongame/WishingTreeController.h"
#include "support/EngineTest.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"

namespace {

using Nilo::App;
using Nilo::EconomyFunctionsLocal;
using Nilo::Enums::Currency;

// The helpers and tests share this path, and SpinToPlay appends "/Play" to it to wait for the
// opened capsule's button.
constexpr const char* kMachine = "HubCanvas/Gachapon";

// A path that finds no object gives false, just like an object that is inactive itself or under an
// inactive parent. A false result therefore covers both "hidden" and "gone".
bool Showing(const std::string& path) {
    auto* object = testing_support::UiDriver::Find(path);
    return object && object->activeInHierarchy();
}

// The stored profile lists the song among the owned ones.
bool OwnsSong(const engine::JsonValue& stored, Nilo::Enums::Songs song) {
    // The profile stores songs as GUID strings, so the enum value is turned into its GUID before
    // comparing.
    const std::string guid(Nilo::Enums::GetGuidFromSong(song));
    // A profile without the list counts as owning nothing. Entries that aren't strings are passed
    // over below.
    if (!stored.contains("_SongsOwned")) return false;
    for (const auto& id : stored["_SongsOwned"])
        if (id.is_string() && id.get<std::string>() == guid) return true;
    return false;
}

// A test calls StartToHub first, then OpenBox, then SpinToPlay, which leaves the Play button on
// screen. Each helper relies on the screen the one before it left up. An ASSERT that fails inside
// a helper leaves only that helper, so the test's own next lines still run.
class GachaponTest : public testing_support::RealGameTest {
protected:
    // The lucky box after `opened` boxes, full, opened from its hub button.
    void OpenBox(int opened) {
        // This is a reference into the live profile, so the writes below change the game's own
        // record.
        auto& box = App::m_PlayerProfile->_LuckyBox;
        // Opened counts the boxes before this one, so OpenBox(4) opens the fifth. Opening adds one
        // to it: after OpenBox(0) it reads 1.
        box.Opened = opened;
        // A box is full when Count equals Cadence(). Cadence() is read after Opened is written, so
        // it works from the record as the test wants it.
        box.Count = box.Cadence();
        // The record was changed without the button being told, so the button is switched off and
        // on and given a frame before it is tapped.
        game.ui().Find("HubCanvas/Main/Safe/LuckyBox")->SetActive(false);
        game.ui().Find("HubCanvas/Main/Safe/LuckyBox")->SetActive(true);
        game.Step();
        ASSERT_TRUE(game.ui().Tap("HubCanvas/Main/Safe/LuckyBox"));
        game.StepSeconds(0.5);
        ASSERT_TRUE(Showing(kMachine)) << game.VisibleTextList();
    }
    // Spin, the capsule rolled out and opened.
    void SpinToPlay() {
        // The Spin button is looked for only after the machine has had 3.2 seconds to come up.
        game.StepSeconds(3.2);
        ASSERT_TRUE(game.TapText("Spin")) << game.VisibleTextList();
        // The roll-out is waited for by its result, the Play button becoming active, with a limit
        // so that a stuck machine fails here. The half second after it lets the button settle
        // before a test taps it.
        ASSERT_TRUE(game.StepUntil([] { return Showing(std::string(kMachine) + "/Play"); }, 6));
        game.StepSeconds(0.5);
    }
};

TEST_F(GachaponTest, TheFirstBoxPlaysTheLuckyBoxAndItsSongGoesStraightToThePlayer) {
    game.StartToHub();
    OpenBox(0);
    // The box is counted as soon as the machine opens, well before its prize is given. The Pending
    // mark covers the time between the two.
    EXPECT_EQ(App::m_PlayerProfile->_LuckyBox.Opened, 1);
    game.StepSeconds(3.2);
    game.host().RenderFrame().WritePng(::testing::TempDir() + "gachapon_machine.png");
    SpinToPlay();
    EXPECT_TRUE(game.SeesText("Lucky Box")) << game.VisibleTextList();
    game.host().RenderFrame().WritePng(::testing::TempDir() + "gachapon_opened.png");
    ASSERT_TRUE(game.TapText("Play"));
    game.StepSeconds(0.5);
    EXPECT_FALSE(Showing(kMachine));
    ASSERT_TRUE(Showing("HubCanvas/LuckyBoxGame")) << game.VisibleTextList();
    game.host().RenderFrame().WritePng(::testing::TempDir() + "gachapon_lucky_box.png");
    ASSERT_TRUE(game.ui().Tap("HubCanvas/LuckyBoxGame/Gift1"));
    game.ui().Tap("HubCanvas/LuckyBoxGame/Gift0");  // a second tap opens nothing more
    game.StepSeconds(0.6);
    EXPECT_TRUE(Showing("HubCanvas/LuckyBoxGame/Gift1/Prize"));
    EXPECT_FALSE(Showing("HubCanvas/LuckyBoxGame/Gift0/Prize"));
    game.StepSeconds(2);
    // One song: the prize-won screen leaves at once for the got-song popup.
    ASSERT_TRUE(game.StepUntil([] { return Showing("PopupCanvas/PopupParent/GotSong"); }, 3))
        << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("New Song!")) << game.VisibleTextList();
    game.StepSeconds(1);
    // The prize-won screen must be destroyed and not just hidden, so it is searched for by type.
    EXPECT_EQ(engine::FindObjectOfType<Nilo::GachaWin>(), nullptr);
    EXPECT_FALSE(App::m_PlayerLocalProfile->firstGacha);
    // The window is closed before the profile is read back, so the song is checked in what stays
    // on disk and not in memory.
    game.CloseWindow();
    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(OwnsSong(*stored, Nilo::Enums::Songs::SweetDance));
}

// The machine and its games cover the whole screen: the map stays behind them but nothing of it is
// drawn under them, and it is seen again once the prize is given.
TEST_F(GachaponTest, TheMapStaysBehindTheMachineAndItsGameUndrawnAndIsBackWithThePrize) {
    game.StartToHub();
    game.SkipMapPresentations();
    auto& renderer = game.host().engine().Module<engine::RenderModule>();
    // A frame is rendered first because lastFrame() describes the latest one drawn. The count is
    // expected to be 0 while the machine's own screen is up, so it measures the map and not the
    // UI.
    auto mapDrawn = [&] {
        (void)game.host().RenderFrame();
        return renderer.lastFrame().renderers > 0;
    };
    // This is the baseline. If the map drew nothing here either, the later checks for an undrawn
    // map would pass without proving anything.
    ASSERT_TRUE(mapDrawn());
    OpenBox(0);
    // The map object stays active while the next check finds nothing drawn, so hiding it must not
    // be done by deactivating it.
    EXPECT_TRUE(Showing("Map/MapCanvas"));
    EXPECT_FALSE(mapDrawn());
    SpinToPlay();
    ASSERT_TRUE(game.TapText("Play"));
    game.StepSeconds(0.5);
    ASSERT_TRUE(Showing("HubCanvas/LuckyBoxGame")) << game.VisibleTextList();
    EXPECT_FALSE(mapDrawn());
    ASSERT_TRUE(game.ui().Tap("HubCanvas/LuckyBoxGame/Gift1"));
    ASSERT_TRUE(game.StepUntil([] { return Showing("PopupCanvas/PopupParent/GotSong"); }, 5))
        << game.VisibleTextList();
    game.StepSeconds(1);
    EXPECT_FALSE(Showing("HubCanvas/LuckyBoxGame"));
    EXPECT_TRUE(Showing("Map/MapCanvas")) << "the map is back under the got-song popup";
}

TEST_F(GachaponTest, TheFifthBoxsTreeHangsTheSongInTheMiddleAndGrantsOnlyTheWishPicked) {
    using Nilo::GachaponGame::WishingTree::BigCat;
    game.StartToHub();
    // Both balances are read before the box opens, so the later checks are on the change: 500 more
    // clovers and the same gold.
    const int gold = EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
    const int clovers = EconomyFunctionsLocal::GetCurrency(Currency::CLOVER);
    OpenBox(4);  // the fifth box: the wishing tree with 50 gold notes, 500 clovers and a song
    SpinToPlay();
    EXPECT_TRUE(game.SeesText("Wishing Tree")) << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Play"));
    game.StepSeconds(2);
    const std::string tree = "HubCanvas/WishingTreeGame";
    ASSERT_TRUE(Showing(tree)) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Pick a wish from the tree!")) << game.VisibleTextList();
    engine::GameObject* row = game.ui().Find(tree + "/Wishes");
    ASSERT_EQ(row->childCount(), 3);
    std::vector<const BigCat*> cards;
    for (int i = 0; i < row->childCount(); ++i) cards.push_back(row->GetChild(i)->GetComponent<BigCat>());
    // Each card holds a prize of its own with a single reward. The call to at(0) throws on an
    // empty prize where [0] would be undefined.
    auto entry = [](const BigCat* card) { return card->prize.type.at(0); };
    // With three cards the middle is index 3 / 2 = 1. The song takes that place although the box
    // lists it last, which puts the gold at index 0 and the clovers at index 2.
    EXPECT_EQ(entry(cards[1]), Nilo::Structs::RewardKind(Nilo::Enums::Songs::SpecialGift))
        << "the song in the middle";
    // Each card shows its reward's picture and a wish of its kind, left to right and clear of each other.
    const std::string icons[] = {"icons/gold_note", "ui/cassette", "icons/clover"};
    // The gap is checked from the second card on, since the first has no left neighbour.
    // Neighbours must be more than 300 units apart.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cards[i]->_IconImg->sprite()->name, icons[i]);
        EXPECT_FALSE(cards[i]->_DescriptionText->text().empty());
        if (i > 0)
            EXPECT_GT(engine::RectTransform::Of(row->GetChild(i))->anchoredPosition().x,
                      engine::RectTransform::Of(row->GetChild(i - 1))->anchoredPosition().x + 300);
    }
    EXPECT_EQ(engine::RectTransform::Of(row->GetChild(1))->anchoredPosition().y, 150)
        << "odd cards hang higher";
    EXPECT_EQ(engine::RectTransform::Of(row->GetChild(2))->anchoredPosition().y, 0);
    game.host().RenderFrame().WritePng(::testing::TempDir() + "gachapon_wishing_tree.png");

    // The path is built from the name the card has at run time, so the tap goes by place in the
    // row. Index 2 is the clover card.
    ASSERT_TRUE(game.ui().Tap(tree + "/Wishes/" + row->GetChild(2)->name + "/Choose"));
    // The result of this tap is ignored because the card may no longer accept one. What matters is
    // the gold balance below: had this pick counted, it would be 50 higher.
    game.ui().Tap(tree + "/Wishes/" + row->GetChild(0)->name + "/Choose");  // a second pick: nothing more
    game.StepSeconds(0.5);
    ASSERT_TRUE(Showing("HubCanvas/GachaWin")) << game.VisibleTextList();
    EXPECT_FALSE(Showing(tree)) << "faded out and gone";
    // The clovers are already in the balance here, before Claim is tapped, so the grant doesn't
    // depend on the player pressing the button.
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::CLOVER), clovers + 500) << "granted as it opens";
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), gold) << "only the wish picked";
    game.host().RenderFrame().WritePng(::testing::TempDir() + "gachapon_win.png");
    ASSERT_TRUE(game.TapText("Claim")) << game.VisibleTextList();
    // The screen must still be up 2.4 seconds after Claim and be destroyed by 3.4 seconds, which
    // brackets its closing from both sides.
    game.StepSeconds(2.4);
    EXPECT_TRUE(Showing("HubCanvas/GachaWin"));
    game.StepSeconds(1);
    EXPECT_EQ(engine::FindObjectOfType<Nilo::GachaWin>(), nullptr);
    game.StepSeconds(1);
    EXPECT_TRUE(Nilo::ReferenceHolder::Instance()->_Map->activeInHierarchy()) << "back on the hub map";
    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    // The fallback of -1 can't equal the expected balance, so a missing entry fails the check and
    // isn't taken for zero.
    EXPECT_EQ(engine::Json::GetInt((*stored)["_PlayerEconomy"], "CLOVER", -1), clovers + 500);
    EXPECT_EQ(engine::Json::GetInt((*stored)["_PlayerEconomy"], "GOLD_NOTES", -1), gold);
    EXPECT_FALSE(OwnsSong(*stored, Nilo::Enums::Songs::SpecialGift)) << "the song's wish was not picked";
    const auto events = engine::Files::ReadAll(game.DataFile("analytics.jsonl"));
    ASSERT_TRUE(events);
    // This is a plain text search in the log, so it also fixes the order of the keys: the name,
    // then the properties, with currency_type first among them.
    EXPECT_NE(events->find(R"("name":"pick_wish","properties":{"currency_type":"CLOVER")"),
              std::string::npos);
}

TEST_F(GachaponTest, ARolledTreeHangsOneCardPerRewardOfItsTenDraws) {
    using Nilo::GachaponGame::WishingTree::BigCat;
    using Nilo::GachaponGame::WishingTree::WishingTreeController;
    game.StartToHub();
    // A queue with one entry fixes which game comes up, while the prize stays random. The checks
    // below therefore compare the cards with the controller's own prize and not with fixed
    // rewards.
    Nilo::App::m_PlayerLocalProfile->gachaQueueOrder = {Nilo::Enums::GachaponGames::WishingTree};
    OpenBox(8);  // past the scripted boxes: the queue's game and a rolled prize
    SpinToPlay();
    EXPECT_TRUE(game.SeesText("Wishing Tree")) << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Play"));
    game.StepSeconds(2);
    auto* tree = engine::FindObjectOfType<WishingTreeController>();
    ASSERT_NE(tree, nullptr);
    const auto& prize = tree->prize;
    // An empty prize would let the loop and the comparisons below pass without checking a card.
    ASSERT_FALSE(prize.type.empty());
    engine::GameObject* row = game.ui().Find("HubCanvas/WishingTreeGame/Wishes");
    ASSERT_EQ(row->childCount(), static_cast<int>(prize.type.size())) << "one card per distinct reward";
    std::vector<Nilo::Structs::RewardKind> shown;
    // The value stays -1 when the roll holds no song, and the check on the middle place is then
    // skipped.
    int songAt = -1;
    for (int i = 0; i < row->childCount(); ++i) {
        const BigCat* card = row->GetChild(i)->GetComponent<BigCat>();
        ASSERT_EQ(card->prize.type.size(), 1u);
        shown.push_back(card->prize.type[0]);
        if (std::holds_alternative<Nilo::Enums::Songs>(card->prize.type[0])) songAt = i;
        // The reward is looked up by kind because the cards needn't hang in the prize's order. Its
        // offset in type also indexes quantity, as the two lists run in parallel.
        const auto entry = std::find(prize.type.begin(), prize.type.end(), card->prize.type[0]);
        ASSERT_NE(entry, prize.type.end());
        EXPECT_EQ(card->prize.quantity[0],
                  prize.quantity[static_cast<std::size_t>(entry - prize.type.begin())]);
    }
    // This checks both directions: no reward is missing from the row and none hangs there twice,
    // whatever the order.
    EXPECT_TRUE(std::is_permutation(shown.begin(), shown.end(), prize.type.begin(), prize.type.end()));
    // The division rounds down, so the song is at index 1 of three cards and at index 2 of four.
    if (songAt >= 0) EXPECT_EQ(songAt, row->childCount() / 2) << "the song hangs in the middle";
}

// The order in which cards are started decides what they show, not their place on the board. The
// first eight draw from a pool of two cassettes, two paintbrushes and four acorns, and the other
// eight show acorns. Reaching the win takes all sixteen, even though the prize icons are out after
// eight.
TEST_F(GachaponTest, TheSixthBoxsCardsHideTheSongAndPaintbrushTwiceAndEndOnceAllSixteenAreStarted) {
    using Nilo::GachaponGame::ScratchAndWin::ScratchAndWinController;
    game.StartToHub();
    const int brushes = EconomyFunctionsLocal::GetCurrency(Currency::PAINTBRUSH);
    OpenBox(5);  // the sixth box: scratch and win with the song Sweet Heart and a paintbrush
    SpinToPlay();
    EXPECT_TRUE(game.SeesText("Scratch and Win")) << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Play"));
    game.StepSeconds(0.5);
    const std::string board = "HubCanvas/ScratchAndWinGame";
    ASSERT_TRUE(Showing(board)) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Scratch the cards to find your prize!")) << game.VisibleTextList();
    auto* controller = game.ui().Find(board)->GetComponent<ScratchAndWinController>();
    ASSERT_NE(controller, nullptr);
    auto card = [&](int i) { return board + "/Card" + std::to_string(i); };
    // An inactive icon gives an empty string, which stands for a card not started yet. The sprite
    // is read only once the icon is active.
    auto icon = [&](int i) -> std::string {
        engine::GameObject* object = game.ui().Find(card(i) + "/Icon");
        return object->activeSelf() ? object->GetComponent<engine::Image>()->sprite()->name : "";
    };
    // A press off the cards: the scratching sound plays while the pointer is down and the paw
    // follows it as far as the board's edge; on release both stop and the paw goes home.
    auto* paw = engine::RectTransform::Of(game.ui().Find(board + "/Paw"));
    // The resting place is read before the press, so the return after the release is compared with
    // where the paw really began.
    const engine::Vec2 home = paw->anchoredPosition();
    game.host().PointerDown({1270, 10});
    game.Step();
    EXPECT_TRUE(controller->_ScratchAudio->isPlaying());
    EXPECT_EQ(paw->anchoredPosition(), (engine::Vec2{305, -440})) << "clamped to the board";
    game.host().PointerUp({1270, 10});
    game.StepSeconds(0.6);
    EXPECT_FALSE(controller->_ScratchAudio->isPlaying());
    EXPECT_EQ(paw->anchoredPosition(), home);
    // curScratch counts cards started, not presses, so scratching beside the cards leaves it at 0.
    EXPECT_EQ(controller->curScratch, 0);
    // A rub over the first card, then one stroke over the rest of the top row.
    game.Drag(game.ui().ScreenPoint(card(0)), game.ui().ScreenPoint(card(0)) + engine::Vec2{10, 10}, 3);
    // A short rub of 10 units each way is enough to start a card.
    EXPECT_EQ(controller->curScratch, 1);
    EXPECT_FALSE(icon(0).empty());
    game.host().RenderFrame().WritePng(::testing::TempDir() + "gachapon_scratch_first.png");
    // The stroke runs from card 1 to card 3 and crosses card 2 on its way, so it starts three
    // cards: 1 + 3 = 4.
    game.Drag(game.ui().ScreenPoint(card(1)), game.ui().ScreenPoint(card(3)), 12);
    EXPECT_EQ(controller->curScratch, 4);
    // The second and third rows in one zig-zag: eight cards started, the pool spent.
    game.Drag(game.ui().ScreenPoint(card(4)), game.ui().ScreenPoint(card(7)), 12);
    game.Drag(game.ui().ScreenPoint(card(8)), game.ui().ScreenPoint(card(11)), 12);
    // Four cards from the top row and four from each of the next two make 12. The test stops here
    // on any other count, because the loop below needs at least eight started cards.
    ASSERT_EQ(controller->curScratch, 12);
    std::multiset<std::string> firstEight,
        expected{"ui/cassette", "ui/cassette", "icons/paintbrush", "icons/paintbrush",
                 "icons/acorn", "icons/acorn", "icons/acorn",      "icons/acorn"};
    // The managers list holds the covers in the order they were started, so its first eight are
    // the cards that drew from the pool. The inner loop turns each cover back into its card
    // number, which icon() needs. A multiset is compared because which card gets which icon isn't
    // fixed.
    for (const auto& started : controller->managers) {
        if (firstEight.size() == 8) break;
        for (int i = 0; i < 16; ++i)
            if (controller->_ScratchCardManagers[i] == started) firstEight.insert(icon(i));
    }
    EXPECT_EQ(firstEight, expected);
    game.host().RenderFrame().WritePng(::testing::TempDir() + "gachapon_scratch_and_win.png");
    // Twelve cards have been started and the pool is spent, yet the game must not end before the
    // last four.
    EXPECT_FALSE(Showing("HubCanvas/GachaWin"));
    game.Drag(game.ui().ScreenPoint(card(12)), game.ui().ScreenPoint(card(15)), 12);
    EXPECT_EQ(controller->curScratch, 16);
    for (int i = 0; i < 16; ++i) {
        auto* cover = controller->_ScratchCardManagers[i].get();
        // The strokes only crossed the cards, so full progress shows that a started card is
        // uncovered by the game and not by rubbing it clean.
        EXPECT_FLOAT_EQ(cover->progress(), 1) << "started cards show in full: " << i;
        EXPECT_FALSE(cover->inputEnabled());
        // The search covers only the first eight started covers, and reaching its end means the
        // card was started later. Such a card has to show an acorn.
        if (std::find(controller->managers.begin(), controller->managers.begin() + 8,
                      controller->_ScratchCardManagers[i]) == controller->managers.begin() + 8)
            EXPECT_EQ(icon(i), "icons/acorn") << "a later card: " << i;
    }
    // The two waits add up to 3.3 seconds, with the screen still absent at 2.8. This brackets the
    // three-second delay after the last card.
    game.StepSeconds(2.8);
    EXPECT_FALSE(Showing("HubCanvas/GachaWin")) << "three seconds after the last card";
    game.StepSeconds(0.5);
    ASSERT_TRUE(Showing("HubCanvas/GachaWin")) << game.VisibleTextList();
    // The paintbrush is granted as the screen opens. The song gets its own popup after Claim,
    // unlike a prize of a song alone, which skips this screen.
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::PAINTBRUSH), brushes + 1);
    ASSERT_TRUE(game.TapText("Claim")) << game.VisibleTextList();
    ASSERT_TRUE(game.StepUntil([] { return Showing("PopupCanvas/PopupParent/GotSong"); }, 5))
        << game.VisibleTextList();
    game.StepSeconds(1);
    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    EXPECT_EQ(engine::Json::GetInt((*stored)["_PlayerEconomy"], "PAINTBRUSH", -1), brushes + 1);
    EXPECT_TRUE(OwnsSong(*stored, Nilo::Enums::Songs::SweetHeart));
}

TEST_F(GachaponTest, ASongAndGoldPrizeHidesTwoCassettesTwoGoldAndFourAcornsUnderTheFirstEightCards) {
    using Nilo::GachaponGame::ScratchAndWin::ScratchAndWinController;
    game.StartToHub();
    OpenBox(5);
    SpinToPlay();
    ASSERT_TRUE(game.TapText("Play"));
    game.StepSeconds(0.5);
    const std::string board = "HubCanvas/ScratchAndWinGame";
    auto* controller = game.ui().Find(board)->GetComponent<ScratchAndWinController>();
    ASSERT_NE(controller, nullptr);
    // The box is opened only to get a live board, and this call then replaces its pool. The
    // quantity doesn't change the number of icons: 50 gold notes give two icons just as one song
    // does, and four acorns fill the pool up to eight.
    controller->InitializeUnusedIcons({"", "", {Nilo::Enums::Songs::IceCafe, Currency::GOLD_NOTES}, {1, 50}});
    std::multiset<std::string> pool(controller->unusedIcons.begin(), controller->unusedIcons.end());
    const std::multiset<std::string> expected{"ui/cassette",     "ui/cassette", "icons/gold_note",
                                              "icons/gold_note", "icons/acorn", "icons/acorn",
                                              "icons/acorn",     "icons/acorn"};
    EXPECT_EQ(pool, expected);
    // Cards started one at a time, in an order of their own.
    std::multiset<std::string> shown;
    // Each number from 0 to 15 appears once, so each pass starts a new card. The order is unlike
    // the board's, which shows that the draw follows the starting order: card 9 is the first to
    // draw.
    const int order[] = {9, 2, 15, 0, 6, 11, 3, 12, 1, 4, 5, 7, 8, 10, 13, 14};
    for (int n = 0; n < 16; ++n) {
        const std::string card = board + "/Card" + std::to_string(order[n]);
        // The stroke starts and ends at the same point, so a press in place must be enough to
        // start a card.
        game.Drag(game.ui().ScreenPoint(card), game.ui().ScreenPoint(card), 1);
        const std::string sprite =
            game.ui().Find(card + "/Icon")->GetComponent<engine::Image>()->sprite()->name;
        // Passes 0 to 7 use up the pool. From n = 8, the ninth card, only acorns may come.
        if (n < 8)
            shown.insert(sprite);
        else
            EXPECT_EQ(sprite, "icons/acorn") << "card started " << n + 1 << "th";
    }
    EXPECT_EQ(shown, expected);
}

// Opening raises Opened and sets Pending, and that state is saved. A start that finds the mark
// takes the opening back, so the player loses no box. Across this test Opened goes 0, 1, 0, 1.
TEST_F(GachaponTest, ABoxOpenedWhenTheAppStopsBeforeItsPrizeIsFullAgainNextTime) {
    game.StartToHub();
    OpenBox(0);
    EXPECT_TRUE(App::m_PlayerProfile->_LuckyBox.Pending);
    game.CloseWindow();  // saved while the machine is up
    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(engine::Json::GetBool((*stored)["LuckyBox"], "Pending", false));

    // This starts the game again on the files the closed window left behind.
    game.StartToHub();
    // The reference is taken after the second start, so it reads the record loaded then and not
    // one from the first run.
    const auto& box = App::m_PlayerProfile->_LuckyBox;
    EXPECT_EQ(box.Opened, 0);
    // The box is full again, so the player can open it without collecting anew.
    EXPECT_EQ(box.Count, box.Cadence());
    EXPECT_FALSE(box.Pending);
    EXPECT_TRUE(game.log().Contains("a lucky box was opened without its prize being saved"));

    // Played to its prize this time: the record is saved without the mark.
    OpenBox(0);
    SpinToPlay();
    ASSERT_TRUE(game.TapText("Play"));
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.ui().Tap("HubCanvas/LuckyBoxGame/Gift0"));
    game.StepSeconds(3);
    stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    // The key itself has to be gone, so contains is used. A stored false would fail this check,
    // though GetBool would not tell the two apart.
    EXPECT_FALSE((*stored)["LuckyBox"].contains("Pending"));
    EXPECT_EQ(engine::Json::GetInt((*stored)["LuckyBox"], "Opened", -1), 1);
}

TEST_F(GachaponTest, TheSecondBoxsLuckySpinStopsOnPencilPaintbrushAndAcornInTurn) {
    game.StartToHub();
    OpenBox(1);
    SpinToPlay();
    EXPECT_TRUE(game.SeesText("Lucky Spin")) << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Play"));
    game.StepSeconds(0.5);
    const std::string spin = "HubCanvas/LuckySpinGame";
    ASSERT_TRUE(Showing(spin)) << game.VisibleTextList();
    const char* expected[] = {"icons/pencil", "icons/paintbrush", "icons/acorn"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(game.ui().Tap(spin + "/Spin"));
        // The second press must not start another turn or use up a prize. The slot and sprite
        // checks below would show a prize out of turn.
        game.ui().Tap(spin + "/Spin");  // pressed again while it turns: nothing
        game.StepSeconds(2.3);
        const std::string slot = spin + "/Won/Prize" + std::to_string(i);
        ASSERT_TRUE(Showing(slot));
        // The placeholder of this turn gives way to the prize, so the two are never up together.
        EXPECT_FALSE(Showing(spin + "/Won/Waiting" + std::to_string(i)));
        EXPECT_EQ(game.ui().Find(slot)->GetComponent<engine::Image>()->sprite()->name, expected[i]);
        const float angle = game.ui().Find(spin + "/Wheel/Disc")->transform.localEulerZ;
        // The disc has to rest on a multiple of 45 degrees. The inner steps bring a negative angle
        // into range first: -90 becomes 270, and 270 leaves 0 after division by 45. An angle of
        // -50 becomes 310 and leaves 40, which fails.
        EXPECT_NEAR(std::fmod(std::fmod(angle, 360.0f) + 360.0f, 45.0f), 0, 0.5f) << angle;
        if (i == 0) game.host().RenderFrame().WritePng(::testing::TempDir() + "gachapon_lucky_spin.png");
    }
    EXPECT_FALSE(Showing(spin + "/Spin"));
    // The balance is read after the last turn but before the prize-won screen, which is what
    // grants the prize. Read any later, it could already include the pencil.
    const int pencils = EconomyFunctionsLocal::GetCurrency(Currency::PENCIL);
    game.StepSeconds(2.5);
    ASSERT_TRUE(Showing("HubCanvas/GachaWin")) << game.VisibleTextList();
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::PENCIL), pencils + 1);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::PAINTBRUSH), 1);
}

TEST_F(GachaponTest, ThePencilAndPaintbrushClaimedFromTheSpinShowOnTheTopBarOnceTheMapIsBack) {
    game.StartToHub();
    game.SkipMapPresentations();
    OpenBox(1);
    SpinToPlay();
    ASSERT_TRUE(game.TapText("Play"));
    game.StepSeconds(0.5);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(game.ui().Tap("HubCanvas/LuckySpinGame/Spin"));
        game.StepSeconds(2.3);
    }
    ASSERT_TRUE(game.StepUntil([] { return Showing("HubCanvas/GachaWin"); }, 5));
    game.StepSeconds(1);
    ASSERT_TRUE(game.TapText("Claim")) << game.VisibleTextList();
    // The top bar is read only after the prize-won screen has gone and the hub has had another
    // second to show the new amounts.
    ASSERT_TRUE(game.StepUntil([] { return !Showing("HubCanvas/GachaWin"); }, 6));
    game.StepSeconds(1);
    game.Shot("prize-won-top-bar");
    // The expected text goes through Amount, so the test compares with the balance as the game
    // formats it and doesn't repeat the format here.
    for (const auto& [counter, currency] :
         {std::pair{"Pencils", Currency::PENCIL}, std::pair{"Paintbrushes", Currency::PAINTBRUSH}})
        EXPECT_EQ(testing_support::UiDriver::ReadText(std::string("HubCanvas/Main/Safe/Currencies/") +
                                                      counter + "/Amount"),
                  EconomyFunctionsLocal::Amount(EconomyFunctionsLocal::GetCurrency(currency)))
            << counter;
    // A bar showing 0 for a balance of 0 would also match above, so this pins the paintbrush to a
    // real amount.
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::PAINTBRUSH), 1);
}

TEST_F(GachaponTest, TheFourthBoxsGrassBeltRidesTenUnitsAFrameAndStopsOnItsSong) {
    game.StartToHub();
    OpenBox(3);
    SpinToPlay();
    ASSERT_TRUE(game.TapText("Play"));
    game.Step();
    const std::string belt = "HubCanvas/GrassBeltGame";
    ASSERT_TRUE(Showing(belt)) << game.VisibleTextList();
    // The box is looked up on each call, so each reading is its position at that moment.
    auto x = [&] {
        return engine::RectTransform::Of(game.ui().Find(belt + "/Panel/Box0"))->anchoredPosition().x;
    };
    game.Step();
    const float before = x();
    // Five frames at 10 units each make 50, although 0.25 seconds pass. Movement scaled by time
    // would go further on frames this long.
    game.StepFrames(5, 0.05);  // long frames move it no further
    EXPECT_FLOAT_EQ(x(), before + 50);
    game.host().RenderFrame().WritePng(::testing::TempDir() + "gachapon_grass_belt.png");
    ASSERT_TRUE(game.ui().Tap(belt + "/Stop"));
    game.StepSeconds(2.2);
    auto* controller =
        game.ui().Find(belt)->GetComponent<Nilo::GachaponGame::GrassBelt::GrassBeltController>();
    // The belt has settled on a box 2.2 seconds after Stop. It is checked for null here because
    // its position is read through it next.
    ASSERT_NE(controller->chosen(), nullptr);
    game.StepSeconds(1.1);
    // The chosen box ends in the middle of the panel, at x = 0, within a hundredth of a unit.
    EXPECT_NEAR(controller->chosen()->anchoredPosition().x, 0, 0.01f);
    // The fourth box's prize is the song Ice Cafe alone: straight to the got-song popup.
    ASSERT_TRUE(game.StepUntil([] { return Showing("PopupCanvas/PopupParent/GotSong"); }, 5))
        << game.VisibleTextList();
    game.StepSeconds(0.5);
    EXPECT_FALSE(Showing(belt)) << "faded out and gone";
}

// ChooseBox is static and works on plain x values with the middle at 0, so this test starts no
// game.
TEST(GrassBeltTest, TheBoxWonIsTheNearestLeftOfTheMiddle) {
    using Nilo::GachaponGame::GrassBelt::GrassBeltController;
    struct Row {
        const char* name;
        std::vector<float> xs;
        int chosen;
    };
    const Row rows[] = {
        {"the nearest on the left, though one on the right is nearer", {-30, 5, 190, -250}, 0},
        {"none on the left: the nearest of all", {10, 230, 450}, 0},
        {"right on the middle is not left of it", {0, -200}, 1},
        {"no boxes", {}, -1},
    };
    // In the first row -30 and -250 are left of the middle and -30 is the nearer, so index 0 wins
    // although 5 is closer. In the third row 0 doesn't count as left, so -200 at index 1 is taken.
    // An empty list gives -1.
    for (const Row& row : rows) EXPECT_EQ(GrassBeltController::ChooseBox(row.xs), row.chosen) << row.name;
}

// The layout needs only the engine's objects, so these tests run without starting the game.
class CustomLayoutTest : public testing_support::EngineTest {};

TEST_F(CustomLayoutTest, ChildrenGoLeftToRightAndTheRowFitsThemWithItsPaddings) {
    using Nilo::GachaponGame::WishingTree::CustomLayout;
    struct Row {
        const char* name;
        std::vector<float> widths;
        float left, right, spacing;
        std::vector<float> xs;
        float width;
    };
    // Each x is the one before plus that child's width and the spacing: 30, then 30 + 100 + 10 =
    // 140, then 140 + 50 + 10 = 200. The row's width is the last x plus the last width and the
    // right padding: 200 + 80 + 30 = 310. Spacing goes between children only, so one child of 300
    // gives 360.
    const Row rows[] = {
        {"the defaults", {100, 50, 80}, 30, 30, 10, {30, 140, 200}, 310},
        {"paddings of their own", {100, 100}, 5, 45, 20, {5, 125}, 270},
        {"one child: no spacing", {300}, 30, 30, 10, {30}, 360},
        {"no children: the paddings alone", {}, 30, 30, 10, {}, 60},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* container = engine::RectTransform::Create("Row", nullptr);
        for (float w : row.widths) {
            auto* child = engine::RectTransform::Create("Child", container->gameObject());
            child->SetSizeDelta({w, 40});
            // The x of -999 is one the layout would never produce, so a child it skipped stands
            // out. The y of 17 has to survive.
            child->SetAnchoredPosition({-999, 17});
        }
        auto* layout = container->gameObject()->AddComponent<CustomLayout>();
        // The layout is off while its fields are set and runs when it is switched on again. No
        // frame is stepped before the checks, so enabling alone must place the children and size
        // the row.
        layout->SetEnabled(false);
        layout->leftPadding = row.left;
        layout->rightPadding = row.right;
        layout->spacing = row.spacing;
        layout->SetEnabled(true);
        for (std::size_t i = 0; i < row.xs.size(); ++i) {
            auto* child = engine::RectTransform::Of(container->gameObject()->GetChild(static_cast<int>(i)));
            EXPECT_FLOAT_EQ(child->anchoredPosition().x, row.xs[i]) << i;
            EXPECT_FLOAT_EQ(child->anchoredPosition().y, 17) << "y is left alone";
        }
        EXPECT_FLOAT_EQ(container->rect().width, row.width);
    }
}

// The icon shown depends on the order of popping and not on the balloon's number. Balloon 2 is
// popped first and shows the prize's first entry, balloon 0 shows the second and balloon 1 the
// third.
TEST_F(GachaponTest, TheThirdBoxsBalloonsRevealThePrizeInOrderWhicheverIsPopped) {
    game.StartToHub();
    const int pencils = EconomyFunctionsLocal::GetCurrency(Currency::PENCIL);
    const int clovers = EconomyFunctionsLocal::GetCurrency(Currency::CLOVER);
    OpenBox(2);  // the third box: a pencil, 50 gold notes and 50 clovers
    SpinToPlay();
    ASSERT_TRUE(game.TapText("Play"));
    game.StepSeconds(0.5);
    const std::string pop = "HubCanvas/BalloonPopGame";
    ASSERT_TRUE(Showing(pop)) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Tap a balloon to pop it!")) << game.VisibleTextList();
    game.host().RenderFrame().WritePng(::testing::TempDir() + "gachapon_balloons.png");
    auto icon = [&](int i) {
        return game.ui()
            .Find(pop + "/Prize" + std::to_string(i))
            ->GetComponent<engine::Image>()
            ->sprite()
            ->name;
    };
    ASSERT_TRUE(game.ui().Tap(pop + "/Balloon2"));
    // The count of balloons left, checked below, is 2 of 3. It would be 1 if this tap had spent a
    // shot as well.
    game.ui().Tap(pop + "/Balloon2");  // a double tap spends one shot
    game.StepSeconds(0.3);
    EXPECT_FALSE(Showing(pop + "/Balloon2"));
    EXPECT_EQ(icon(2), "icons/pencil") << "the first entry, on the first balloon popped";
    auto* controller =
        game.ui().Find(pop)->GetComponent<Nilo::GachaponGame::BubblePop::BubblePopController>();
    EXPECT_EQ(controller->balloonsLeft, 2);
    ASSERT_TRUE(game.ui().Tap(pop + "/Balloon0"));
    // Each pop gets half a second to finish before the next balloon is tapped.
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.ui().Tap(pop + "/Balloon1"));
    game.StepSeconds(0.5);
    EXPECT_EQ(icon(0), "icons/gold_note");
    EXPECT_EQ(icon(1), "icons/clover");
    game.StepSeconds(2.5);
    ASSERT_TRUE(Showing("HubCanvas/GachaWin")) << game.VisibleTextList();
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::PENCIL), pencils + 1);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::CLOVER), clovers + 50);
}

}  // namespace
