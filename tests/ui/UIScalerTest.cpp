/*
 * Checks how a screen's proportions are sorted into an aspect class and how a canvas takes its
 * match value from the current game state. The sorting is run from a table of ratios, then once
 * more through a Camera, where the ratio and the cutouts come from Screen. The scaling tests build
 * a small scene in the fixture's constructor, change the state through the ReferenceHolder and
 * read the value back from the CanvasScaler.
 */
#include "app/ExtensionMethods.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "support/EngineTest.h"
#include "ui/AspectRatioManager.h"
#include "ui/UIScaler.h"

namespace {

using namespace engine;
using Nilo::AspectRatioManager;
using Nilo::Enums::GameState;
using Nilo::ExtensionMethods::AspectRatios;

struct AspectCase {
    // Width over height: 2340 by 1080 is about 2.17.
    float aspect;
    bool cutouts;
    AspectRatios expected;
};

class AspectClassTest : public ::testing::TestWithParam<AspectCase> {};

TEST_P(AspectClassTest, TheFirstMatchingRuleWins) {
    EXPECT_EQ(Nilo::ExtensionMethods::GetAspect(GetParam().aspect, GetParam().cutouts), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, AspectClassTest,
    ::testing::Values(
        AspectCase{2340.0f / 1080, true, AspectRatios::Thirtyseven18SafeAreas},
        AspectCase{2340.0f / 1080, false, AspectRatios::Thirtyseven18},
        AspectCase{2.25f, false, AspectRatios::ExtraWide},
        AspectCase{2.35f, false, AspectRatios::TwentyOneNine},
        AspectCase{2.21f, false, AspectRatios::ExtraWide}, AspectCase{2.6f, false, AspectRatios::Foldable},
        AspectCase{16.0f / 9, false, AspectRatios::Sixteen9},
        AspectCase{1.91f, false, AspectRatios::Sixteen9}, AspectCase{1.85f, false, AspectRatios::Four3},
        AspectCase{1.6f, false, AspectRatios::OnePointSix}, AspectCase{1.65f, false, AspectRatios::Five3},
        AspectCase{1.44f, false, AspectRatios::FortyOneFiftyNine},
        AspectCase{4.0f / 3, false, AspectRatios::Four3},
        // The edges of each rule.
        AspectCase{2.5f, false, AspectRatios::Four3}, AspectCase{2.4f, false, AspectRatios::ExtraWide},
        AspectCase{2.3f, false, AspectRatios::ExtraWide},
        AspectCase{2.0f, false, AspectRatios::Thirtyseven18},
        AspectCase{2.0f, true, AspectRatios::Thirtyseven18SafeAreas},
        AspectCase{2.21f, true, AspectRatios::ExtraWide},
        AspectCase{2.2f, false, AspectRatios::Thirtyseven18}, AspectCase{1.99f, true, AspectRatios::Four3},
        AspectCase{1.7f, false, AspectRatios::Sixteen9}, AspectCase{1.8f, false, AspectRatios::Four3},
        AspectCase{1.9f, false, AspectRatios::Four3}, AspectCase{1.92f, false, AspectRatios::Four3},
        AspectCase{1.43f, false, AspectRatios::FortyOneFiftyNine},
        AspectCase{1.45f, false, AspectRatios::Four3}, AspectCase{1.5f, false, AspectRatios::Four3},
        AspectCase{1.95f, false, AspectRatios::Four3}));

using CameraAspectTest = testing_support::EngineTest;

TEST_F(CameraAspectTest, ACameraAsksTheScreenForCutouts) {
    Screen::Set(2340, 1080);
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    EXPECT_EQ(Nilo::ExtensionMethods::GetAspect(*camera), AspectRatios::Thirtyseven18);
    // The size stays 2340 by 1080, so only the cutout can account for the different class below.
    Screen::SetCutouts({Rect(0, 480, 90, 120)});
    EXPECT_TRUE(Nilo::ExtensionMethods::HasCutouts());
    EXPECT_EQ(Nilo::ExtensionMethods::GetAspect(*camera), AspectRatios::Thirtyseven18SafeAreas);
}

// With one number in these eight fields, the match read back tells which settings block was used,
// whichever of the fields the screen's shape picks.
AspectRatioManager::AspectRatioSettings Everywhere(float match) {
    AspectRatioManager::AspectRatioSettings s;
    s.Sixteen9 = s.Thirtyseven18 = s.Four3 = s.Five3 = s.FortyOne59 = s.TwentyOne9 = s.OnePoint6 =
        s.ExtraWide = match;
    return s;
}

class UIScalerTest : public testing_support::EngineTest {
protected:
    UIScalerTest() {
        Screen::Set(1920, 1080);
        registry = GameObject::Create("Hub")->AddComponent<Nilo::ReferenceHolder>();
        auto* manager = GameObject::Create("Aspect")->AddComponent<AspectRatioManager>();
        // The game state picks the entry: Home reads 0.2 and GameSelector 0.9. The table ends
        // there, so a later state gets the 0.5 of the defaults.
        manager->gameStatesAspectRatio = {Everywhere(0.2f), Everywhere(0.9f)};
        manager->defaultAspectRatioSettings = Everywhere(0.5f);
        GameObject* canvas = GameObject::Create("Canvas");
        scaler = canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Nilo::UIScaler>();
    }
    float match() const { return scaler->matchWidthOrHeight(); }

    Ref<Nilo::ReferenceHolder> registry;
    Ref<CanvasScaler> scaler;
};

TEST_F(UIScalerTest, ScalersFollowTheGameStateEvenWhileHidden) {
    EXPECT_FLOAT_EQ(match(), 0.2f);
    registry->SetGameState(GameState::GameSelector);
    EXPECT_FLOAT_EQ(match(), 0.9f);

    // The match stands at 0.9 here, so reading 0.2 after the next change proves that the inactive
    // scaler was still updated.
    scaler->gameObject()->SetActive(false);
    registry->SetGameState(GameState::Home);
    EXPECT_FLOAT_EQ(match(), 0.2f);
    // Beyond the table: the default settings.
    registry->SetGameState(GameState::ToyCollection);
    EXPECT_FLOAT_EQ(match(), 0.5f);

    // Nothing is read after this: the state change must simply get through with the scaler gone.
    DestroyImmediate(scaler->gameObject());
    registry->SetGameState(GameState::GameSelector);
}

}  // namespace
