/*
 * Tests the closet's shop on the hub scene: trying on, buying, wearing, set prices and a change of
 * language. Each test fills the wallet and the profile first, then calls Open, which shows the
 * closet and fetches the OutfitShopManager that the other helpers read. Buttons and toggles are
 * worked directly on the cells rather than by screen position, with a step afterwards so the shop
 * can react. Results are read in three places that must agree: the cell's labels, the skins on the
 * character and the profile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/HubTest.h"
#include "app/LocalizationExtensions.h"
#include "app/LocalizationManager.h"
#include "hub/character/NiloCharacter.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "rewards/GotItemAnimation.h"
#include "ui/TabController.h"
#include "wardrobe/OutfitPiece.h"
#include "wardrobe/OutfitsManager.h"
#include "wardrobe/closet/OutfitShopManager.h"

namespace {

using Nilo::EconomyFunctionsLocal;
using Nilo::OutfitShopManager;
using Gold = Nilo::Enums::Currency;

// The prices noted here are what the balances in the tests are worked out from.
constexpr const char* kTeddy = "1a2b3c4d-0001-4a10-8b01-0c0d0e0f1011";          // Outfit, 150
constexpr const char* kAcademiaShoes = "1a2b3c4d-0004-4a10-8b04-0c0d0e0f1014";  // Shoes, 100
constexpr const char* kArtistCap = "1a2b3c4d-0005-4a10-8b05-0c0d0e0f1015";      // Head, 99
constexpr const char* kBunnyEars = "5b8d4c3e-6f70-4192-8cbd-2e3f4a5b6c7d";      // Head, 40
constexpr const char* kBrush = "1a2b3c4d-0007-4a10-8b07-0c0d0e0f1017";          // Hand, 55

// The hub's closet, opened as the closet building opens it.
class ClosetTest : public testing_support::HubTest {
protected:
    // The wallet spends only with the application object there.
    ClosetTest() { engine::GameObject::Create("App")->AddComponent<Nilo::App>(); }

    // Must come before Cell, SetCell, Tab and BuyOutfit, which go through the closet fetched here.
    // A failed assertion returns from this helper only, not from the test.
    void Open() {
        registry->OpenCloset();
        StepSeconds(0.5);
        closet = engine::Ref<OutfitShopManager>(registry->_Closet->GetComponent<OutfitShopManager>());
        ASSERT_TRUE(closet);
    }
    void Close() {
        registry->_Closet->SetActive(false);
        Step();
    }
    // Fails the test and returns null when there is no such cell, so callers assert the pointer
    // before using it.
    Nilo::OutfitItem* Cell(const char* id) const {
        for (const auto& cell : closet->_AllOutfitItems)
            if (cell && cell->_Item && cell->_Item->Id == id) return cell.get();
        ADD_FAILURE() << "no cell for " << id;
        return nullptr;
    }
    // Sets are looked up by their name, in the same list of cells that holds the single pieces.
    Nilo::OutfitItem* SetCell(const std::string& name) const {
        for (const auto& cell : closet->_AllOutfitItems)
            if (cell && cell->_Item && cell->_Item->ItemName == name) return cell.get();
        ADD_FAILURE() << "no set " << name;
        return nullptr;
    }
    // Passing true includes inactive children, so the label can be read while the button is
    // hidden.
    static std::string BuyLabel(const Nilo::OutfitItem& cell) {
        auto* text = cell._Buy->GetComponentInChildren<engine::Text>(true);
        return text ? text->text() : "";
    }
    // Calls the listeners directly, so neither the button's place on screen nor what covers it
    // matters.
    void Press(engine::Button* button) {
        ASSERT_TRUE(button);
        button->onClick.Invoke();
        Step();
    }
    // The tests use 0 for the outfits, 2 for the head and hand pieces and 4 for the sets.
    void Tab(int index) {
        closet->_TabController->ChangeTab(index, false, true);
        Step();
    }
    bool OwnsId(const std::string& id) {
        return std::ranges::find(profile()._ItemsOwned, id) != profile()._ItemsOwned.end();
    }
    // The method shares its name with the alias for Currency. That works because a name before ::
    // is looked up among types and namespaces, passing over functions.
    void Gold(int amount) { EconomyFunctionsLocal::SetPlayerCurrency(Gold::GOLD_NOTES, amount, true); }
    static int Balance() { return EconomyFunctionsLocal::GetCurrency(Gold::GOLD_NOTES); }
    engine::Button* BuyOutfit() const { return closet->_BuyOutfit->GetComponent<engine::Button>(); }

    engine::Ref<OutfitShopManager> closet;
};

TEST_F(ClosetTest, APieceIsBoughtAtTheExactBalanceAndRefusedOneShort) {
    struct Case {
        int balance;
        bool bought;
    };
    // The refusal has to come first. It leaves the piece unowned for the second round, whereas
    // after a purchase the cell would no longer offer "Try".
    for (const Case& c : {Case{149, false}, Case{150, true}}) {
        SCOPED_TRACE(c.balance);
        Gold(c.balance);
        Open();
        Nilo::OutfitItem* teddy = Cell(kTeddy);
        ASSERT_TRUE(teddy);
        EXPECT_EQ(BuyLabel(*teddy), "Try");
        Press(teddy->_Buy.get());
        EXPECT_EQ(BuyLabel(*teddy), "Remove");
        ASSERT_TRUE(closet->_BuyOutfit->activeSelf());
        EXPECT_EQ(BuyOutfit()->GetComponentInChildren<engine::Text>(true)->text(), "Buy <sprite=1> 150");
        Press(BuyOutfit());
        EXPECT_EQ(OwnsId(kTeddy), c.bought);
        // At 150 the price takes the whole balance; at 149 the refusal must leave all of it.
        EXPECT_EQ(Balance(), c.bought ? 0 : c.balance);
        // The piece is being previewed in both rounds, but it reaches the profile only when it is
        // paid for.
        EXPECT_EQ(profile()._NiloSkins.Outfit, c.bought ? "o_linen_teddy_overalls" : "o_nilos_outfit");
        if (c.bought) {
            EXPECT_TRUE(teddy->_Select->gameObject()->activeSelf());
            EXPECT_TRUE(teddy->_Select->isOn());
            EXPECT_FALSE(teddy->_Buy->gameObject()->activeSelf());
        }
        Close();
    }
}

TEST_F(ClosetTest, APartlyOwnedSetChargesOnlyItsMissingPiecesOnce) {
    profile()._ItemsOwned.push_back(kAcademiaShoes);
    Gold(100);
    Open();
    Tab(4);
    Nilo::OutfitItem* academia = SetCell("Academia");
    ASSERT_TRUE(academia);
    // The set holds the shoes at 100 and the cap at 99. With the shoes owned only the cap is
    // charged, at the set's discount: 79 instead of 99.
    EXPECT_EQ(academia->_PriceText->text(), "<sprite=1> 79");
    Press(academia->_Buy.get());  // previews it
    EXPECT_EQ(BuyOutfit()->GetComponentInChildren<engine::Text>(true)->text(), "Buy <sprite=1> 79");
    const std::size_t ownedBefore = profile()._ItemsOwned.size();
    Press(BuyOutfit());
    // 100 less 79.
    EXPECT_EQ(Balance(), 21);
    EXPECT_TRUE(OwnsId(kArtistCap));
    // Adding the shoes a second time, or the set itself, would make this more than one.
    EXPECT_EQ(profile()._ItemsOwned.size(), ownedBefore + 1);  // the cap; never the set itself
    EXPECT_EQ(profile()._NiloSkins.Shoe, "s_academia_shoes");
    EXPECT_EQ(profile()._NiloSkins.Head, "a_artist_cap");
    EXPECT_EQ(BuyLabel(*academia), "Wear");
    StepSeconds(1);
    EXPECT_TRUE(registry->_GotItemAnimation->gameObject()->activeInHierarchy());
}

TEST_F(ClosetTest, EachTryOnPutsTheLastOneBack) {
    // Trying on costs nothing, so an empty wallet is enough for the whole test.
    Gold(0);
    Open();
    Nilo::OutfitItem* teddy = Cell(kTeddy);
    ASSERT_TRUE(teddy);
    Press(teddy->_Buy.get());
    EXPECT_EQ(closet->_Nilo->skeletonAnimation->Shown("outfit"), "art/nilo/clothing/o_linen_teddy_overalls");
    Tab(4);
    Nilo::OutfitItem* bunny = SetCell("Bunny");
    ASSERT_TRUE(bunny);
    Press(bunny->_Buy.get());
    // The tab change put the piece back; the set is previewed.
    EXPECT_EQ(BuyLabel(*teddy), "Try");
    // Only one thing is tried on at a time, and its button is the one that reads "Remove".
    EXPECT_EQ(BuyLabel(*bunny), "Remove");
    EXPECT_EQ(closet->_Nilo->skeletonAnimation->Shown("outfit"), "art/nilo/clothing/o_bunny_set");
    EXPECT_EQ(closet->_Nilo->skeletonAnimation->Shown("head"), "art/nilo/head/a_bunny_ears");
    Tab(0);
    Press(teddy->_Buy.get());
    EXPECT_EQ(BuyLabel(*bunny), "Try");
    EXPECT_EQ(BuyLabel(*teddy), "Remove");
    // A second press on the same button takes the piece off, and the character goes back to the
    // outfit in the profile.
    Press(teddy->_Buy.get());
    EXPECT_EQ(BuyLabel(*teddy), "Try");
    EXPECT_EQ(closet->_Nilo->skeletonAnimation->Shown("outfit"), "art/nilo/clothing/o_nilos_outfit");
    // Comparing all the skins at once shows that none of the try-ons was saved.
    EXPECT_EQ(profile()._NiloSkins, Nilo::OutfitSkins::NiloSkins::CreateDefault());
}

TEST_F(ClosetTest, WornPiecesFollowTheirSlotsRules) {
    // Owned before the closet opens, so these cells offer their toggle instead of a price.
    for (const char* id : {kBunnyEars, kArtistCap, kBrush}) profile()._ItemsOwned.push_back(id);
    profile()._NiloSkins.Head = "a_bunny_ears";
    // A hand skin no catalogue piece puts on: nothing in the Hand list is worn.
    profile()._NiloSkins.Hand = "b_magic_wand";
    Open();
    Tab(2);
    Nilo::OutfitItem* ears = Cell(kBunnyEars);
    Nilo::OutfitItem* cap = Cell(kArtistCap);
    Nilo::OutfitItem* brush = Cell(kBrush);
    ASSERT_TRUE(ears && cap && brush);
    EXPECT_TRUE(ears->_Select->isOn());
    EXPECT_FALSE(brush->_Select->isOn());
    // Opening the list must not overwrite a worn skin just because no cell stands for it.
    EXPECT_EQ(profile()._NiloSkins.Hand, "b_magic_wand");
    // Two pieces under one parent replace each other.
    cap->_Select->SetIsOn(true);
    Step();
    EXPECT_EQ(profile()._NiloSkins.Head, "a_artist_cap");
    EXPECT_FALSE(ears->_Select->isOn());
    // A hand piece can be taken off again; the outfit cannot.
    brush->_Select->SetIsOn(true);
    Step();
    EXPECT_EQ(profile()._NiloSkins.Hand, "b_painting_brush");
    // Switching the worn piece off stores "none" for the hand, not the skin that was there before.
    brush->_Select->SetIsOn(false);
    Step();
    EXPECT_EQ(profile()._NiloSkins.Hand, "none");
    Tab(0);
    Nilo::OutfitItem* own = nullptr;
    for (const auto& cell : closet->_AllOutfitItems)
        if (cell->_Item && cell->_Item->Id == "ca588953-92dc-4c47-b7e9-12e472674e3b") own = cell.get();
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->_Select->isOn());
    // The switch is undone by the next step: the toggle comes back on and the profile keeps the
    // outfit.
    own->_Select->SetIsOn(false);
    Step();
    EXPECT_TRUE(own->_Select->isOn());
    EXPECT_EQ(profile()._NiloSkins.Outfit, "o_nilos_outfit");
}

TEST_F(ClosetTest, ANewLanguageRewritesEveryCellAndKeepsWhatIsTriedOn) {
    profile()._ItemsOwned.push_back(kArtistCap);
    profile()._NiloSkins.Head = "a_artist_cap";
    Open();
    Nilo::OutfitItem* teddy = Cell(kTeddy);
    Nilo::OutfitItem* shoes = Cell(kAcademiaShoes);
    Nilo::OutfitItem* cap = Cell(kArtistCap);
    Nilo::OutfitItem* set = SetCell("Academia");
    ASSERT_TRUE(teddy && shoes && cap && set);
    // Leaves a try-on under way, which the change of language must not end.
    Press(teddy->_Buy.get());
    ASSERT_EQ(BuyLabel(*teddy), "Remove");

    ASSERT_TRUE(Nilo::LocalizationManager::Instance()->SelectLanguage("fr"));
    Step();
    auto fr = [](const char* key) { return Nilo::LocalizationExtensions::GetLocalizedText(key); };
    // Checked against a fixed French word first. The expectations below look up their texts the
    // same way the game does, so they would also match if the language had not changed.
    ASSERT_EQ(fr("generic_try"), "Essayer");
    EXPECT_EQ(teddy->_Title->text(), fr("outfit_o_linen_teddy_overalls_title"));
    EXPECT_EQ(BuyLabel(*teddy), fr("closet_remove")) << "still tried on";
    EXPECT_EQ(BuyLabel(*shoes), fr("generic_try"));
    EXPECT_EQ(shoes->_PriceText->text(), "<sprite=1> 100");
    EXPECT_EQ(cap->_SelectText->text(), fr("closet_remove")) << "a worn head piece can be taken off";
    EXPECT_TRUE(cap->_Select->gameObject()->activeSelf());
    EXPECT_FALSE(cap->_Buy->gameObject()->activeSelf());
    for (const auto& cell : closet->_AllOutfitItems) {
        // Gives null for an empty cell and for an item that is not a single piece, so both are
        // passed over.
        auto* piece = cell ? dynamic_cast<const Nilo::OutfitPiece*>(cell->_Item.get()) : nullptr;
        if (piece && piece->Skin == "o_nilos_outfit")
            EXPECT_EQ(cell->_SelectText->text(), fr("closet_wearing")) << "the worn outfit stays on";
    }
    EXPECT_EQ(BuyLabel(*set), fr("generic_try"));
    // Only the word is looked for, since the label holds more than that.
    EXPECT_NE(set->_DiscountText->text().find(fr("generic_off")), std::string::npos);
    EXPECT_NE(closet->_SetDiscount->text().find(fr("generic_off")), std::string::npos);
    // The name of the piece is set in colour inside the sentence, so the tags are part of the text
    // compared.
    EXPECT_EQ(closet->_PreviewingOutfit->text(), fr("closet_previewing") + " <color=#c65732>" +
                                                     fr("outfit_o_linen_teddy_overalls_title") + "</color>");
    EXPECT_EQ(BuyOutfit()->GetComponentInChildren<engine::Text>(true)->text(), fr("buy") + " <sprite=1> 150");
    EXPECT_TRUE(host().RenderFrame().WritePng(::testing::TempDir() + "closet_fr.png"));
}

}  // namespace
