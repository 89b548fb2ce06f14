/*
 * Drives the giftbox popup in the running game from the call that opens it to the Collect button
 * that closes it. OpenGiftbox grants the currencies and saves them before it returns, and the
 * popup then only presents them. The tests therefore check balances straight after the call and
 * step time afterwards to follow the reveal. Openings made while another is waiting are queued and
 * shown one after the other, and Collect makes way for the next without granting again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Json.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/Structs.h"
#include "rewards/GotItemGiftbox.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"
#include "ui/PopupManager.h"

namespace {

using Nilo::EconomyFunctionsLocal;
using Nilo::GotItemGiftbox;
using Nilo::ReferenceHolder;
using Nilo::Enums::Currency;
using Nilo::Enums::Giftboxes;
using Nilo::Enums::Hint;
using Nilo::Structs::Prize;

// A test calls StartToHub before any helper here, because they reach the popup through
// ReferenceHolder.
class GiftboxTest : public testing_support::RealGameTest {
protected:
    GotItemGiftbox* Box() { return ReferenceHolder::Instance()->_ItemGiftbox.get(); }
    engine::GameObject* Frame() { return Box()->gameObject()->Find("Frame"); }
    // The path is relative to the popup's Frame. A part that doesn't exist counts as not shown.
    bool Shows(const char* path) {
        engine::GameObject* go = Frame()->Find(path);
        return go && go->activeInHierarchy();
    }
    // The x of each reward row, in the order they were made.
    std::vector<float> RowXs() {
        // Inactive rows are skipped, so the result holds only what the current prize shows.
        std::vector<float> xs;
        engine::GameObject* rows = Frame()->Find("Rows");
        for (int i = 0; i < rows->childCount(); ++i)
            if (rows->GetChild(i)->activeSelf())
                xs.push_back(engine::RectTransform::Of(rows->GetChild(i))->anchoredPosition().x);
        return xs;
    }
    // The result is -1 when there is no stored profile or no entry for the currency, so neither
    // can pass for a balance of 0. The stored key is the enum value's name.
    int StoredBalance(Currency c) {
        auto profile = testing_support::StoredProfile(game);
        if (!profile) return -1;
        return engine::Json::GetInt((*profile)["_PlayerEconomy"],
                                    std::string(engine::EnumNames<Currency>::ToName(c)), -1);
    }
    // Opens a prize and steps the frame in which the presenter shows it.
    void OpenAndShow(const Prize& prize) {
        ReferenceHolder::Instance()->OpenGiftbox(Giftboxes::Ordinary, prize, 0.8f);
        game.Step();
        ASSERT_TRUE(Box()->gameObject()->activeInHierarchy());
    }
    // Collect must already be showing. The four seconds after the tap give the popup time to close
    // and, if another opening is queued, to move on to it.
    void CollectAndClose() {
        ASSERT_TRUE(Shows("Collect"));
        ASSERT_TRUE(game.TapText("Collect")) << game.VisibleTextList();
        game.StepSeconds(4);
    }
};

// The kinds and quantities run in parallel, while rowXs has an entry only for each currency, since
// a hint gets no row.
struct PrizeCase {
    const char* name;
    std::vector<Nilo::Structs::RewardKind> kinds;
    std::vector<int> quantities;
    std::vector<float> rowXs;
};

TEST_F(GiftboxTest, GrantsInOpenAndShowsOneRowPerCurrencyInItsSlot) {
    game.StartToHub();
    // Slots are 200 apart and centred on 0 for the number of entries: two give -100 and 100, five
    // give -400 to 400. A hint counts towards that number but gets no row, so a hint with two
    // currencies has slots at -200, 0 and 200, and the rows take the first two. A quantity of 0
    // still gets a row.
    const std::vector<PrizeCase> cases{
        {"one currency", {Currency::GOLD_NOTES}, {50}, {0}},
        {"two currencies", {Currency::GOLD_NOTES, Currency::CLOVER}, {15, 10}, {-100, 100}},
        {"five currencies",
         {Currency::GOLD_NOTES, Currency::CLOVER, Currency::PENCIL, Currency::PAINTBRUSH, Currency::TICKETS},
         {1, 2, 3, 4, 5},
         {-400, -200, 0, 200, 400}},
        {"a hint and two currencies",
         {Hint::Single, Currency::GOLD_NOTES, Currency::CLOVER},
         {1, 7, 9},
         {-200, 0}},
        {"a hint only", {Hint::Single}, {2}, {}},
        {"quantity 0", {Currency::GOLD_NOTES}, {0}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prize prize{c.name, "", c.kinds, c.quantities};
        // Balances carry over from one case to the next, so they are read anew for each. A hint
        // puts in a 0 to keep the indexes in line with the kinds.
        std::vector<int> before;
        for (const auto& kind : c.kinds)
            before.push_back(std::holds_alternative<Currency>(kind)
                                 ? EconomyFunctionsLocal::GetCurrency(std::get<Currency>(kind))
                                 : 0);
        // No frame is stepped between this call and the balance checks, so granting and saving
        // must both happen inside it.
        ReferenceHolder::Instance()->OpenGiftbox(Giftboxes::Ordinary, prize, 0.8f);
        // Granted and on disk before anything shows.
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            const auto* currency = std::get_if<Currency>(&c.kinds[i]);
            if (!currency) continue;
            EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(*currency), before[i] + c.quantities[i]);
            EXPECT_EQ(StoredBalance(*currency), before[i] + c.quantities[i]);
        }
        game.Step();
        ASSERT_TRUE(Box()->gameObject()->activeInHierarchy());
        game.StepSeconds(2.75);
        EXPECT_EQ(RowXs(), c.rowXs);
        for (const auto& kind : c.kinds) {
            if (!std::holds_alternative<Currency>(kind)) continue;
            // The enum's numeric value is the index of the currency's object in _Currencies.
            const auto index = static_cast<std::size_t>(std::get<Currency>(kind));
            EXPECT_TRUE(Box()->_Currencies[index]->activeSelf());
        }
        game.StepSeconds(1);
        CollectAndClose();
        EXPECT_FALSE(Box()->gameObject()->activeSelf());
    }
    // A hint is never granted by the box.
    EXPECT_TRUE(game.log().Contains("Single entry")) << "the skipped hint is logged";
}

TEST_F(GiftboxTest, RevealAndCollectFollowTheLidAndATapSkipsToTheEnd) {
    game.StartToHub();
    OpenAndShow(Prize{"Gift", "For you", {Currency::GOLD_NOTES}, {20}});
    // The rows must come up between 2.2 and 2.4 seconds, and Collect between 3.4 and 3.6. Each
    // pair of waits brackets one moment of the reveal.
    game.StepSeconds(2.2);
    EXPECT_FALSE(Shows("Rows"));
    game.StepSeconds(0.2);  // 2.4 s
    EXPECT_TRUE(Shows("Rows"));
    EXPECT_TRUE(Shows("Glow"));
    EXPECT_TRUE(game.SeesText("Gift"));
    game.StepSeconds(1.0);  // 3.4 s
    EXPECT_FALSE(Shows("Collect"));
    game.StepSeconds(0.2);  // 3.6 s
    EXPECT_TRUE(Shows("Collect"));
    EXPECT_TRUE(Shows("Tag"));
    // The 20 gold notes are already in this balance, so collecting has to leave it as it is.
    const int gold = EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
    CollectAndClose();
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), gold)
        << "collect grants nothing more";

    // A release during the shake completes the opening, rows included, without the glow.
    OpenAndShow(Prize{"Two", "", {Currency::GOLD_NOTES, Currency::CLOVER}, {5, 6}});
    // Half a second is long before the rows would appear on their own, so seeing them below is due
    // to the tap.
    game.StepSeconds(0.5);
    game.Tap({640, 360});
    game.Step();
    EXPECT_TRUE(Box()->skipped());
    EXPECT_TRUE(Shows("Collect"));
    EXPECT_TRUE(Shows("Rows"));
    EXPECT_FALSE(Shows("Glow"));
    EXPECT_EQ(RowXs(), (std::vector<float>{-100, 100}));
}

TEST_F(GiftboxTest, PrizesBackToBackAreEachPresentedWithTheirOwnRows) {
    game.StartToHub();
    const int gold = EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
    const int clover = EconomyFunctionsLocal::GetCurrency(Currency::CLOVER);
    auto registry = ReferenceHolder::Instance();
    // The three openings come with no frame between them, so the later two have to wait in the
    // queue. Each keeps its own title and rows, while the gold adds up at once: 10 + 20 = 30.
    registry->OpenGiftbox(Giftboxes::Ordinary, Prize{"First", "", {Currency::GOLD_NOTES}, {10}}, 0.8f);
    registry->OpenGiftbox(Giftboxes::Premium,
                          Prize{"Second", "", {Currency::GOLD_NOTES, Currency::CLOVER}, {20, 30}}, 0.8f);
    registry->OpenGiftbox(Giftboxes::Mystery, Prize{"Third", "", {Currency::TICKETS}, {3}}, 0.8f);
    // All three granted and saved at once.
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), gold + 30);
    EXPECT_EQ(StoredBalance(Currency::CLOVER), clover + 30);

    const std::vector<std::pair<const char*, std::vector<float>>> shown{
        {"First", {0}}, {"Second", {-100, 100}}, {"Third", {0}}};
    for (const auto& [title, xs] : shown) {
        SCOPED_TRACE(title);
        // Nothing in the test opens the next box. It has to appear by itself after the one before
        // is collected.
        ASSERT_TRUE(game.StepUntil([&] { return Box()->gameObject()->activeInHierarchy(); }, 3));
        game.StepSeconds(3.6);
        EXPECT_TRUE(game.SeesText(title)) << game.VisibleTextList();
        EXPECT_EQ(RowXs(), xs);
        CollectAndClose();
    }
    game.StepSeconds(0.5);
    EXPECT_EQ(Box()->pendingOpenings(), 0u);
    EXPECT_FALSE(Box()->gameObject()->activeSelf());
    // With the queue empty, the popup manager must hold no popup either, or the hub would still be
    // covered by one.
    EXPECT_EQ(PopupManager::Instance()->currentPopup(), nullptr);
}

}  // namespace
