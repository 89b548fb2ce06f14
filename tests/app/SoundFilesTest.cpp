// The sound effects the game plays are checked-in files that the sound device can read.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/audio/ClipFile.h"
#include "platform/system/Assets.h"

namespace {

TEST(SoundFilesTest, EveryEffectIsAShortReadableClip) {
    for (const char* name :
         {"sounds/button_click", "sounds/popup_open", "sounds/popup_close", "sounds/reward", "sounds/coin"}) {
        SCOPED_TRACE(name);
        auto file = engine::Assets::Path(std::string(name) + ".ogg");
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        auto length = engine::ClipFile::Length(file);
        ASSERT_TRUE(length.has_value());
        EXPECT_GT(*length, 0.02);
        EXPECT_LT(*length, 2.0);
    }
}

}  // namespace
