/*
 * Builds sequences of tweens, intervals and callbacks, steps the engine by fixed frames, and
 * checks both the moved transform and the order in which callbacks ran. Note and Move write labels
 * into the shared calls list, which the tests compare as a whole, so a missing, extra or misplaced
 * callback fails. The tests cover timeline placement, loops, nesting, and what happens when a
 * sequence or a target dies midway. Tweens advance only when a test steps, so everything built
 * between two steps begins in the same frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/TweenManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Exact in binary, so four frames add up to 1 with no rounding and a test can stop right on a
// mark.
constexpr double kQuarter = 0.25;
using Lines = std::vector<std::string>;

class SequenceTest : public testing_support::EngineTest {
protected:
    // Declared before t, which binds to its transform: members are initialised in this order.
    GameObject* box = GameObject::Create("Box");
    Transform& t = box->transform;
    Lines calls;

    std::function<void()> Note(std::string what) {
        // The label is copied but the fixture is captured by pointer, so the callback must not
        // outlive the test.
        return [this, what] { calls.push_back(what); };
    }
    // Linear, so the position can be read straight off the time; the target x is absolute.
    TweenHandle Move(float x, float seconds, const std::string& name) {
        return DOLocalMoveX(t, x, seconds)
            .SetEase(Ease::Linear)
            .OnStart(Note(name + ".start"))
            .OnComplete(Note(name + ".complete"));
    }
};

TEST_F(SequenceTest, CallbacksComeInTimelineOrderEvenInOneLongFrame) {
    GameObject* other = GameObject::Create("Other");
    // Built outside the chain but not stepped before it is joined, because a tween that has
    // started cannot be nested.
    auto join =
        DOScale(other->transform, 2.0f, 0.5f).OnStart(Note("join.start")).OnComplete(Note("join.complete"));
    Tween::Sequence()
        .AppendCallback(Note("cb@0"))
        .Append(Move(1, 0.5f, "a"))  // 0 .. 0.5
        .Join(join)                  // 0 .. 0.5
        .AppendCallback(Note("cb@0.5"))
        .Append(Move(2, 0.5f, "b"))  // 0.5 .. 1
        .Insert(0.25f, DOVirtual::DelayedCall(0, Note("call@0.25")))
        .InsertCallback(0.75f, Note("cb@0.75"))
        .OnComplete(Note("sequence.complete"))
        .SetUpdate(true);
    // One frame passes the whole timeline; it is cut at every mark, so order holds.
    Step(2.0);
    EXPECT_EQ(calls, (Lines{"cb@0", "a.start", "join.start", "call@0.25", "a.complete", "join.complete",
                            "cb@0.5", "b.start", "cb@0.75", "b.complete", "sequence.complete"}));
    EXPECT_FLOAT_EQ(t.localPosition.x, 2);
}

TEST_F(SequenceTest, EachTweenTakesItsStartValueWhenItsTurnComes) {
    auto seq = Tween::Sequence().Append(Move(5, 1, "a")).Append(Move(10, 1, "b"));
    StepFrames(2, kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.x, 2.5f);
    StepFrames(4, kQuarter);
    // Six frames are 1.5 s, half way through b: 5 + 5 / 2 = 7.5. Had b read its start when it was
    // built, it would have moved from 0 and be at 5.
    EXPECT_FLOAT_EQ(t.localPosition.x, 7.5f) << "b moves from 5, where a left it";
    StepFrames(4, kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.x, 10);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, LoopsRestartAndYoyo) {
    auto restart = Tween::Sequence()
                       .Append(Move(4, 1, "a"))
                       .AppendCallback(Note("end"))
                       .SetLoops(2, LoopType::Restart)
                       .OnStepComplete(Note("step"));
    // Five frames are 1.25 s, so the second loop is a quarter done: 4 × 0.25 = 1.
    StepFrames(5, kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.x, 1) << "the second loop starts from the beginning";
    StepFrames(4, kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.x, 4);
    // OnStart runs once for the life of the tween, while completions and callbacks repeat with
    // each loop.
    EXPECT_EQ(calls, (Lines{"a.start", "a.complete", "end", "step", "a.complete", "end", "step"}));
    EXPECT_FALSE(restart.IsActive());

    calls.clear();
    // The first sequence left x at 4; without the reset the next tween would go from 4 to 4.
    t.localPosition.x = 0;
    Tween::Sequence()
        .Append(DOLocalMoveX(t, 4, 1).SetEase(Ease::Linear))
        .InsertCallback(0.5f, Note("half"))
        .SetLoops(2, LoopType::Yoyo);
    // 1.5 s is 0.5 s into the way back, exactly on the callback's mark, which counts as passed.
    StepFrames(6, kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.x, 2) << "half way back";
    StepFrames(3, kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.x, 0);
    EXPECT_EQ(calls, (Lines{"half", "half"})) << "passed once each way";
}

TEST_F(SequenceTest, SequencesNestAndRestartTogether) {
    Sequence inner = Tween::Sequence()
                         .Append(DOLocalMoveX(t, 2, 1).SetEase(Ease::Linear))
                         .AppendCallback(Note("inner.end"));
    // One loop lasts 0.5 + 1 = 1.5 s. The checks fall at 1 s (inner half done), at 2 s (second
    // wait just over, inner at its start) and at 3 s (the end).
    Tween::Sequence().AppendInterval(0.5f).Append(inner).SetLoops(2, LoopType::Restart);
    StepFrames(4, kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.x, 1);
    StepFrames(4, kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.x, 0) << "the second loop rewound the inner sequence and waits again";
    StepFrames(4, kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.x, 2);
    EXPECT_EQ(calls, (Lines{"inner.end", "inner.end"}));
}

TEST_F(SequenceTest, PrependAndIntervalsShiftTheTimeline) {
    // Each prepend pushes what is already there later. The result is a wait to 0.25, the scale to
    // 0.75, a to 1.25, then the interval to 1.75, with the callback at 0.
    auto seq = Tween::Sequence()
                   .Append(Move(2, 0.5f, "a"))
                   .AppendInterval(0.5f)
                   .Prepend(DOScale(t, 3.0f, 0.5f).OnComplete(Note("scale.complete")))
                   .PrependInterval(0.25f)
                   .PrependCallback(Note("first"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);
    StepFrames(4, kQuarter);  // 0 .. 1: wait, scale, then a half done
    EXPECT_EQ(calls, (Lines{"first", "scale.complete", "a.start"}));
    EXPECT_FLOAT_EQ(t.localPosition.x, 1);
    StepFrames(2, kQuarter);
    EXPECT_TRUE(seq.IsActive()) << "the interval at the end still runs";
    Step(kQuarter);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceFromItsCallbackStopsItsTweens) {
    auto inner = DOScale(t, 3.0f, 1).OnStart(Note("inner.start")).OnKill(Note("inner.kill"));
    // Declared first and captured by reference, so the callback sees the handle assigned below and
    // not an empty one.
    Sequence seq;
    seq = Tween::Sequence()
              .Append(Move(1, 0.5f, "a"))
              .Join(inner)                          // 0 .. 1
              .AppendCallback([&] { seq.Kill(); })  // at 1
              .Append(Move(2, 0.5f, "b"))
              .OnKill(Note("killed"));
    StepSeconds(2);
    // Append goes after the longest item, so the callback waits for inner at 1 s, not for a at 0.5
    // s. Nothing of b appears, as the kill comes before its turn.
    EXPECT_EQ(calls, (Lines{"a.start", "inner.start", "a.complete", "killed"}));
    EXPECT_FALSE(inner.IsActive()) << "nested tweens die with their sequence, silently";
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
}

TEST_F(SequenceTest, NestedTweensObeyTheirSequenceAndRunningOnesCannotBeNested) {
    auto nested = Move(1, 1, "nested");
    auto seq = Tween::Sequence().Append(nested);
    nested.Kill();
    EXPECT_TRUE(nested.IsActive()) << "a nested tween is controlled through its sequence";
    EXPECT_TRUE(log.Contains("inside a sequence", LogLevel::Warning));

    auto running = DOScale(t, 2.0f, 1);
    // This frame starts both running and seq, which is why neither the nesting nor the later
    // Append is accepted.
    Step(kQuarter);
    auto late = Tween::Sequence().Append(running);
    EXPECT_TRUE(log.Contains("cannot be put in one", LogLevel::Warning));
    EXPECT_FLOAT_EQ(late.Duration(), 0);
    Step(kQuarter);
    EXPECT_TRUE(running.IsActive()) << "it goes on by itself";
    seq.Append(DOScale(t, 1.0f, 1));
    EXPECT_TRUE(log.Contains("has started", LogLevel::Warning));
}

TEST_F(SequenceTest, ATargetDestroyedMidSequenceDropsOnlyItsTweens) {
    GameObject* doomed = GameObject::Create("Doomed");
    Tween::Sequence()
        .Append(DOScale(doomed->transform, 2.0f, 0.5f).OnComplete(Note("doomed.complete")))
        .Join(Move(1, 1, "a"))
        .OnComplete(Note("sequence.complete"));
    Step(kQuarter);
    // Destroyed while its tween is half done. That tween's completion is lost, but the timeline
    // keeps its length and still completes at 1 s.
    DestroyImmediate(doomed);
    StepFrames(4, kQuarter);
    EXPECT_EQ(calls, (Lines{"a.start", "a.complete", "sequence.complete"}));
}

TEST_F(SequenceTest, ASequenceBoundToATargetDiesWithIt) {
    Tween::Sequence()
        .Append(Move(1, 1, "a"))
        .SetTarget(box)
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Step(kQuarter);
    Destroy(box);
    StepFrames(8, kQuarter);
    EXPECT_EQ(calls, (Lines{"a.start"}));
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
}

}  // namespace
