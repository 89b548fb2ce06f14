/*
 * Plays frog sling in the real game to check how a level is put together: which segment templates
 * are chained, how segments are revealed as the view climbs, and how progress is kept. Each test
 * opens the game at a level, which builds the chain, then compares what the builder holds with the
 * scene objects under its level parent. ResetAndStartNewLevel builds again, so a test that wants a
 * different chain changes the level number or the templates first.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SlingGame.h"
#include "actiongames/sling/Segment.h"
#include "actiongames/sling/SimpleCamera.h"
#include "platform/engine/Time.h"
#include "player/GameLevelController.h"

namespace {

using Games::Sling::SegmentManager;
using Games::Sling::SegmentTemplateRef;

class SlingBuilderTest : public testing_support::SlingGameTest {
protected:
    // The level's chain by template name, "~" marking a mirrored segment.
    static std::vector<std::string> Chain() {
        std::vector<std::string> names;
        for (const auto& [segment, mirrored] : Builder()->builtChain())
            names.push_back((mirrored ? "~" : "") + segment->name);
        return names;
    }
    // The finish segment is left out by its "Finish" child, so the count matches the chain. Hidden
    // children are listed too, which lets Shown tell revealed segments from waiting ones.
    static std::vector<engine::GameObject*> SegmentRoots() {
        std::vector<engine::GameObject*> roots;
        engine::GameObject* level = Builder()->levelParent.get();
        for (int i = 0; i < level->childCount(); ++i)
            if (level->GetChild(i)->GetComponent<Games::Sling::Segment>() &&
                !level->GetChild(i)->Find("Finish"))
                roots.push_back(level->GetChild(i));
        return roots;
    }
    static int Shown(const std::vector<engine::GameObject*>& roots) {
        int shown = 0;
        for (auto* root : roots) shown += root->activeSelf();
        return shown;
    }
};

TEST_F(SlingBuilderTest, OneLevelNumberAlwaysBuildsTheSameChain) {
    OpenAtLevel(30);
    const auto first = Chain();
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(Builder()->segmentsPerLevel, 10);
    // Templates up to Expert at level 30; never the same type twice in a row.
    const auto& built = Builder()->builtChain();
    for (size_t i = 1; i < built.size(); ++i) EXPECT_NE(built[i].first->type, built[i - 1].first->type) << i;

    Builder()->ResetAndStartNewLevel();
    game.Step();
    EXPECT_EQ(Chain(), first);
    EXPECT_EQ(SegmentRoots().size(), 10u);

    // Another run of the program, the same level: the same chain.
    game.Quit();
    OpenAtLevel(30);
    // Names are compared, not segment pointers, so the first chain can still be checked after the
    // game that built it has quit.
    EXPECT_EQ(Chain(), first);
    // Another level, another chain.
    Nilo::GameLevelController::SetLevel(Nilo::Enums::MainGames::FrogSling, 31);
    Builder()->ResetAndStartNewLevel();
    EXPECT_NE(Chain(), first);
}

TEST_F(SlingBuilderTest, WithTooFewTemplatesTheChoiceCompromisesAndSaysSo) {
    OpenAtLevel(1);
    EXPECT_FALSE(game.log().Contains(SegmentManager::kCompromiseWarning));
    auto* builder = Builder();
    const SegmentTemplateRef only = builder->segmentTemplates.front();
    builder->segmentTemplates = {only};
    builder->ResetAndStartNewLevel();
    EXPECT_TRUE(game.log().Contains(SegmentManager::kCompromiseWarning));
    // Level 1 asks for three segments, so the single template has to follow itself twice, against
    // the rule of no equal neighbours.
    ASSERT_EQ(builder->builtChain().size(), 3u);
    for (const auto& [segment, mirrored] : builder->builtChain()) EXPECT_EQ(segment, only);
    EXPECT_TRUE(builder->finishedSpawning);
}

TEST_F(SlingBuilderTest, SegmentsBeyondTheFirstThreeShowOneASecondAsTheOnesBelowLeaveTheView) {
    OpenAtLevel(30);
    auto roots = SegmentRoots();
    ASSERT_EQ(roots.size(), 10u);
    EXPECT_EQ(Shown(roots), 3);
    EXPECT_FALSE(roots[3]->activeSelf());
    // Nothing has left the view: nothing more shows.
    game.StepSeconds(3);
    EXPECT_EQ(Shown(roots), 3);

    // The view far above every segment's end: still one segment a second of game time.
    auto* camera = engine::FindObjectOfType<Nilo::BonusGame::Sling::SimpleCamera>();
    ASSERT_TRUE(camera);
    // The camera keeps within ten of highestY, so setting it lifts the view without moving the
    // frog.
    camera->highestY = 500;
    ASSERT_TRUE(game.StepUntil([&] { return Shown(roots) == 4; }, 3));
    // Taken in game time, which runs 1.5 times as fast as the stepped seconds during play, so the
    // gap comes out as 1.0 whatever the play speed.
    const double fourth = engine::Time::time();
    ASSERT_TRUE(game.StepUntil([&] { return Shown(roots) == 5; }, 3));
    EXPECT_NEAR(engine::Time::time() - fourth, 1.0, 0.05);
}

TEST_F(SlingBuilderTest, TheProgressOfTheLevelNeverFallsUntilItIsBuiltAgain) {
    OpenAtLevel(1);
    auto* builder = Builder();
    EXPECT_FLOAT_EQ(builder->maxProgress, 0);
    ASSERT_TRUE(ClimbOne());
    ASSERT_TRUE(ClimbOne());
    const float climbed = builder->maxProgress;
    EXPECT_GT(climbed, 0.1f);
    const float shown = builder->_ProgressSlider->value();
    // Hanging from the flower, the bar holds still.
    game.StepSeconds(1);
    EXPECT_FLOAT_EQ(builder->_ProgressSlider->value(), shown);
    ShootIntoTheVoid();
    ASSERT_TRUE(game.StepUntil([&] { return Frog()->dead; }, 5));
    const float best = builder->maxProgress;
    // The pull into the void first lifts the frog three units above the flower, so the best may
    // still grow a little before the fall.
    EXPECT_GE(best, climbed);
    // The fall and a continue from lower down take nothing away.
    game.StepSeconds(1);
    EXPECT_FLOAT_EQ(builder->maxProgress, best);
    Frog()->Continue();
    game.StepSeconds(1);
    EXPECT_FLOAT_EQ(builder->maxProgress, best);
    builder->ResetAndStartNewLevel();
    EXPECT_FLOAT_EQ(builder->maxProgress, 0);
}

}  // namespace
