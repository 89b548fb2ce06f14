// The game as the program starts it: boot to the hub, what the hub shows, what is saved on disk.
#include <filesystem>
#include <string>

#include "support/RealGame.h"

namespace {

using testing_support::RealGameTest;

class RealBootTest : public RealGameTest {};

TEST_F(RealBootTest, PlayOpensTheGameSelector) {
    game.StartToHub();
    EXPECT_EQ(game.ActiveScene(), "Map");
    ASSERT_TRUE(game.TapText("Play")) << game.VisibleTextList();
    game.StepSeconds(1);
    EXPECT_TRUE(game.SeesText("Games")) << game.VisibleTextList();
}

}  // namespace
