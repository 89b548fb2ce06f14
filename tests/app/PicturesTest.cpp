// The title and the hub as the program draws them: real pictures everywhere, no placeholder box.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/render/Bitmap.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Image.h"
#include "support/RealGame.h"
#include "support/TempDir.h"

namespace {

using namespace engine;
using testing_support::RealGameTest;

// The names of the pictures shown now that have nothing to draw (they would be placeholders).
std::vector<std::string> PlaceholdersShown() {
    std::vector<std::string> missing;
    for (Image* image : FindObjectsOfType<Image>())
        if (image->sprite() && image->sprite()->missing()) missing.push_back(image->sprite()->name);
    for (SpriteRenderer* renderer : FindObjectsOfType<SpriteRenderer>())
        if (renderer->enabled() && renderer->sprite && renderer->sprite->missing())
            missing.push_back(renderer->sprite->name);
    return missing;
}

// How many colours cover a visible share of the frame: the channels in steps of 32, and a colour
// counted when it covers at least 1 % of the pixels. A frame of flat boxes has a handful.
int ColourClusters(const Bitmap& frame) {
    std::map<int, int> counts;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            Color32 c = frame.GetPixel(x, y);
            ++counts[(c.r >> 5) << 6 | (c.g >> 5) << 3 | (c.b >> 5)];
        }
    const int least = frame.width() * frame.height() / 100;
    return static_cast<int>(
        std::count_if(counts.begin(), counts.end(), [&](auto& e) { return e.second >= least; }));
}

class PicturesTest : public RealGameTest {
protected:
    // The frame as the program's --screenshot writes it, read back from the file.
    Bitmap Screenshot(const std::string& name) {
        auto file = shots.path() / (name + ".png");
        EXPECT_TRUE(game.host().RenderFrame().WritePng(file));
        return Bitmap::ReadPng(file);
    }
    testing_support::TempDir shots{"tambrel-shots"};
};

TEST_F(PicturesTest, TheTitleAndTheHubAreDrawnFromPicturesWithoutPlaceholders) {
    game.Start();
    for (int i = 0; i < 600 && game.ActiveScene() != "Title"; ++i) game.Step();
    ASSERT_EQ(game.ActiveScene(), "Title");
    game.StepSeconds(0.1);
    Bitmap title = Screenshot("title");
    ASSERT_FALSE(title.empty());
    EXPECT_EQ(PlaceholdersShown(), std::vector<std::string>{});
    EXPECT_GE(ColourClusters(title), 8);

    ASSERT_TRUE(game.StepToHub());
    Bitmap hub = Screenshot("hub");
    ASSERT_FALSE(hub.empty());
    EXPECT_EQ(PlaceholdersShown(), std::vector<std::string>{});
    EXPECT_GE(ColourClusters(hub), 8);

    EXPECT_FALSE(game.log().Contains("is missing", LogLevel::Warning));
    EXPECT_FALSE(game.log().Contains("cannot be drawn", LogLevel::Warning));
}

}  // namespace
