/*
 * Registers a namespace-scope static and a class static for reset, changes both, and expects one
 * ResetAll() to put them back.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/system/StaticResets.h"

namespace {

std::string g_note = "start";
void ResetNote() {
    g_note = "start";
}
TAMBREL_REGISTER_RESET(kNoteReset, &ResetNote);

struct Counter {
    static inline int count = 0;
    static void ResetStatics() { count = 0; }
    TAMBREL_STATICS_RESET(ResetStatics);
};

TEST(StaticResets, ResetAllPutsEveryRegisteredStaticBack) {
    g_note = "changed";
    Counter::count = 3;
    engine::StaticResets::ResetAll();
    EXPECT_EQ(g_note, "start");
    EXPECT_EQ(Counter::count, 0);
    // At least two, as other code in the program may register resets too.
    EXPECT_GE(engine::StaticResets::count(), 2u);
}

}  // namespace
