/*
 * Checks how a figure's skin is put together from the outfit in the player's profile, using a
 * small rig written as JSON below, and that the shipped rig has the skins the game needs. The
 * fixture sets a fresh profile and parses the small rig; Figure() then gives that rig to a
 * skeleton component and adds NiloCharacter, which composes its skin at once. The fixture's tests
 * change the profile, try a skin on or play an animation, and read back the composed parts or the
 * picture shown in a slot. A change to the profile reaches the screen when a figure is enabled or
 * UpdateSkin() is called. The last test needs no fixture, as it reads the shipped files directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "hub/character/NiloCharacter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Skeleton.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/SkeletonGraphic.h"
#include "platform/system/Assets.h"
#include "player/ContentCatalogue.h"
#include "player/PlayerProfile.h"
#include "support/EngineTest.h"
#include "ui/UiBuild.h"

namespace {

using Nilo::NiloCharacter;
using Category = Nilo::Enums::OutfitCategory;
using Parts = std::vector<std::string>;

// A rig with one picture per skin, named after the skin; it lacks clothing/o_heart and head/a_bow.
constexpr const char* kRig = R"({
  "size": [480, 900],
  "slots": ["body", "shoes", "outfit", "eyes", "mouth", "hair", "head", "hand", "bag"],
  "animations": [{"name": "idle", "seconds": 2}, {"name": "walk", "seconds": 1}],
  "skins": {
    "skin-base": {"body": "body"}, "eyes/e_open": {"eyes": "eyes"}, "mouth/m_smile 2": {"mouth": "smile"},
    "clothing/o_nilos_outfit": {"outfit": "nilos_outfit"}, "clothing/o_bunny_set": {"outfit": "bunny_set"},
    "hair/h_pigtails": {"hair": "pigtails"}, "hair/h_bun": {"hair": "bun"}, "shoes/s_nilos_boots": {"shoes": "boots"},
    "head/a_bunny_ears": {"head": "ears"}, "bag/b_bunny_bag": {"bag": "bunny_bag"}
  }
})";
// These three lead each composed skin, whatever is worn, so the expected lists are built by
// appending the worn pieces to them.
const Parts kFace{"skin-base", "eyes/e_open", "mouth/m_smile 2"};

// The first list is taken by value, so appending to it leaves kFace as it was.
Parts Plus(Parts parts, const Parts& more) {
    parts.insert(parts.end(), more.begin(), more.end());
    return parts;
}

class NiloCharacterTest : public testing_support::EngineTest {
protected:
    NiloCharacterTest() {
        // The profile is a static of App, so a new one for each test keeps the clothes of one test
        // out of the next.
        Nilo::App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        canvas = Nilo::UiBuild::RootCanvas("Canvas", 0)->gameObject();
        rig = engine::SkeletonData::Parse(kRig, "the test rig");
    }
    // The rig must be in place before NiloCharacter is added, because adding it composes the skin;
    // the tests read the parts without stepping a frame.
    NiloCharacter* Figure(const std::string& name) {
        auto* rect = Nilo::UiBuild::Rect(canvas, name, {}, {240, 450});
        auto* skeleton = rect->gameObject()->AddComponent<engine::SkeletonGraphic>();
        skeleton->skeletonData = rig;
        return rect->gameObject()->AddComponent<NiloCharacter>();
    }
    // This is the profile's own record, not a copy: assigning to it changes what is worn, but
    // figures already on screen keep their pictures until the next update.
    Nilo::OutfitSkins::NiloSkins& worn() { return Nilo::App::m_PlayerProfile->_NiloSkins; }
    // A figure without a composed skin gives an empty list, which cannot equal an expectation
    // built on kFace.
    static Parts PartsOf(const NiloCharacter& figure) {
        return figure.characterSkin ? figure.characterSkin->composedOf() : Parts{};
    }

    engine::GameObject* canvas = nullptr;
    std::shared_ptr<const engine::SkeletonData> rig;
};

TEST_F(NiloCharacterTest, TheSkinIsComposedBaseFaceThenTheWornPiecesInOrder) {
    // The bag is set before the head piece, yet the head comes first in the expected parts: the
    // order is that of the categories, not of the assignments.
    worn().Bag = "b_bunny_bag";
    worn().Head = "a_bunny_ears";
    NiloCharacter* figure = Figure("Nilo");
    EXPECT_EQ(PartsOf(*figure), Plus(kFace, {"clothing/o_nilos_outfit", "hair/h_pigtails",
                                             "shoes/s_nilos_boots", "head/a_bunny_ears", "bag/b_bunny_bag"}));
    auto* skeleton = figure->skeletonAnimation.get();
    EXPECT_EQ(skeleton->skin().name(), "character-combined");
    // Nothing is worn in the hand, and an empty slot reports an empty picture name.
    for (auto [slot, picture] :
         {std::pair{"body", "body"}, std::pair{"outfit", "nilos_outfit"}, std::pair{"head", "ears"},
          std::pair{"bag", "bunny_bag"}, std::pair{"hand", ""}})
        EXPECT_EQ(skeleton->Shown(slot), picture) << slot;
}

TEST_F(NiloCharacterTest, AWornNameTheRigCannotDrawShowsTheDefaultAndOnlyANameThatIsNoSkinIsStored) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop set and check whichever slot the case is about.
        std::string Nilo::OutfitSkins::NiloSkins::*slot;
        const char* wornName;
        const char* stored;  // in the profile afterwards
        Parts parts;
    };
    // There are three outcomes. A name that is a skin but missing from this rig, such as o_heart,
    // stays in the profile while the default is drawn. A name that is no skin, such as
    // o_rocket_suit, is overwritten with the default. For the head the default is no piece at all,
    // so a_crown is stored as none and a_bow simply isn't drawn.
    const Case cases[] = {
        {"an outfit of another build", &Nilo::OutfitSkins::NiloSkins::Outfit, "o_heart", "o_heart",
         Plus(kFace, {"clothing/o_nilos_outfit", "hair/h_pigtails", "shoes/s_nilos_boots"})},
        {"an outfit that is no skin", &Nilo::OutfitSkins::NiloSkins::Outfit, "o_rocket_suit",
         "o_nilos_outfit",
         Plus(kFace, {"clothing/o_nilos_outfit", "hair/h_pigtails", "shoes/s_nilos_boots"})},
        {"hair that is no skin", &Nilo::OutfitSkins::NiloSkins::Hair, "h_mohawk", "h_pigtails",
         Plus(kFace, {"clothing/o_nilos_outfit", "hair/h_pigtails", "shoes/s_nilos_boots"})},
        {"a head piece of another build", &Nilo::OutfitSkins::NiloSkins::Head, "a_bow", "a_bow",
         Plus(kFace, {"clothing/o_nilos_outfit", "hair/h_pigtails", "shoes/s_nilos_boots"})},
        {"a head piece that is no skin", &Nilo::OutfitSkins::NiloSkins::Head, "a_crown", "none",
         Plus(kFace, {"clothing/o_nilos_outfit", "hair/h_pigtails", "shoes/s_nilos_boots"})},
        {"a bag the rig has", &Nilo::OutfitSkins::NiloSkins::Bag, "b_bunny_bag", "b_bunny_bag",
         Plus(kFace,
              {"clothing/o_nilos_outfit", "hair/h_pigtails", "shoes/s_nilos_boots", "bag/b_bunny_bag"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message is looked for once per case, so a line left by an earlier case must not
        // count.
        log.Clear();
        // Some cases leave their odd name in the profile: o_heart would still be worn in the cases
        // after it.
        worn() = Nilo::OutfitSkins::NiloSkins::CreateDefault();
        worn().*c.slot = c.wornName;
        NiloCharacter* figure = Figure(c.name);
        EXPECT_EQ(worn().*c.slot, c.stored);
        EXPECT_EQ(PartsOf(*figure), c.parts);
        // Six parts are the three of the face plus outfit, hair and shoes, which is what remains
        // when a piece had to be replaced or dropped. The bag the rig can draw makes seven, and
        // then no message may appear.
        EXPECT_EQ(log.Contains("Couldn't find"), c.parts.size() == 6);
        engine::Destroy(figure->gameObject());
        // The step lets the destruction take effect. A figure still enabled would be rebuilt along
        // with the next case's figure.
        Step();
    }
}

TEST_F(NiloCharacterTest, ATryOnLeavesTheProfileAndLastsUntilTheNextUpdate) {
    NiloCharacter* figure = Figure("Nilo");
    // A try-on takes full skin names with their folder, unlike the profile, which stores the short
    // name. The none entry for the head adds no part.
    figure->TestSkin({{Category::Outfit, "clothing/o_bunny_set"},
                      {Category::Hair, "hair/h_bun"},
                      {Category::Shoes, "shoes/s_nilos_boots"},
                      {Category::Head, "head/none"}});
    EXPECT_EQ(PartsOf(*figure), Plus(kFace, {"clothing/o_bunny_set", "hair/h_bun", "shoes/s_nilos_boots"}));
    EXPECT_EQ(figure->skeletonAnimation->Shown("head"), "");
    EXPECT_EQ(worn(), Nilo::OutfitSkins::NiloSkins::CreateDefault());
    // The update composes from the profile again, which the try-on left at its defaults, so the
    // bunny set goes.
    NiloCharacter::UpdateSkin();
    EXPECT_EQ(figure->skeletonAnimation->Shown("outfit"), "nilos_outfit");
}

TEST_F(NiloCharacterTest, EnablingASecondFigureRebuildsTheFirstAndAFlipMirrorsIt) {
    NiloCharacter* first = Figure("First");
    EXPECT_EQ(first->skeletonAnimation->Shown("outfit"), "nilos_outfit");
    worn().Outfit = "o_bunny_set";
    // The first figure is not touched here; enabling the second one is what makes it pick up the
    // new outfit.
    NiloCharacter* second = Figure("Second");
    EXPECT_EQ(first->skeletonAnimation->Shown("outfit"), "bunny_set");
    EXPECT_EQ(second->skeletonAnimation->Shown("outfit"), "bunny_set");
    // A disabled figure hears nothing.
    second->gameObject()->SetActive(false);
    worn().Outfit = "o_nilos_outfit";
    NiloCharacter::UpdateSkin();
    EXPECT_EQ(first->skeletonAnimation->Shown("outfit"), "nilos_outfit");
    // The disabled figure keeps the picture it had when it was switched off.
    EXPECT_EQ(second->skeletonAnimation->Shown("outfit"), "bunny_set");

    // A flip is the sign of the x scale, and the unmirrored picture is the one that FlipLeft
    // gives.
    first->FlipRight();
    EXPECT_FLOAT_EQ(first->gameObject()->transform.localScale.x, -1);
    first->FlipLeft();
    EXPECT_FLOAT_EQ(first->gameObject()->transform.localScale.x, 1);
}

TEST_F(NiloCharacterTest, TheRigsAnimationsLoopAndReportEachCycleByName) {
    NiloCharacter* figure = Figure("Nilo");
    auto* skeleton = figure->skeletonAnimation.get();
    std::vector<std::string> ended;
    auto listening = skeleton->onComplete.Subscribe([&](const std::string& name) { ended.push_back(name); });
    ASSERT_TRUE(skeleton->SetAnimation("walk"));
    // A walk cycle takes 1 s in the test rig, so two have ended after 2.05 s; the extra 0.05 s
    // keeps the second end clear of the last frame.
    StepSeconds(2.05);
    EXPECT_EQ(ended, (std::vector<std::string>{"walk", "walk"}));
    // An unknown name is refused by the return value and leaves the running animation alone.
    EXPECT_FALSE(skeleton->SetAnimation("dance"));
    EXPECT_EQ(skeleton->animation(), "walk");
    // The UI figure takes no animation from the character's list.
    figure->SetAnimation(0);
    EXPECT_EQ(skeleton->animation(), "walk");
}

TEST(NiloRigTest, TheShippedRigDrawsEveryClosetPieceAndItsDefaults) {
    const auto rig = engine::SkeletonData::Load(NiloCharacter::RigFile);
    // The face, the default clothes and the two outfits offered in onboarding are named outright,
    // so they are checked even if the catalogue changes.
    for (const char* skin :
         {"skin-base", "eyes/e_open", "mouth/m_smile 2", "clothing/o_nilos_outfit", "hair/h_pigtails",
          "shoes/s_nilos_boots", "clothing/o_linen_teddy_overalls", "clothing/o_floral_sleeveless_dress"})
        EXPECT_TRUE(rig->FindSkin(skin)) << skin;
    // The full skin name is the category's folder from Map plus the piece's own name. A piece
    // added to the content without a matching skin in the rig fails here under its name.
    for (const auto& piece : Nilo::ContentCatalogue::Load(engine::Assets::Path("content")).outfitPieces)
        EXPECT_TRUE(rig->FindSkin(Nilo::OutfitSkins::NiloSkins::Map(piece->Category) + piece->Skin))
            << piece->Skin;
    EXPECT_TRUE(rig->FindAnimation("idle"));
    EXPECT_TRUE(rig->FindAnimation("walk"));
    EXPECT_EQ(rig->animations.front().name, "idle");
}

}  // namespace
