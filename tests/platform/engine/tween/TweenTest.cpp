/*
 * Exercises single tweens through their whole life: delay, start, updates, loops, completion and
 * kill, along with the handles that control them. Each test creates tweens on the fixture's box,
 * steps frames of known length and compares the transform with values worked out by hand. Callback
 * order is checked through the calls list, which Note and Noted fill. The later tests cover
 * destroyed targets, tweens on arbitrary values, group operations by target or id, stale handles
 * and throwing callbacks.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/TweenManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A quarter-second frame keeps the arithmetic exact.
constexpr double kQuarter = 0.25;

class TweenTest : public testing_support::EngineTest {
protected:
    // Must stay above t, which binds to its transform during construction.
    GameObject* box = GameObject::Create("Box");
    Transform& t = box->transform;
    std::vector<std::string> calls;

    std::function<void()> Note(std::string what) {
        // Captures the fixture by pointer and the label by value, so a temporary string may be
        // passed.
        return [this, what] { calls.push_back(what); };
    }
    // Every callback of a tween, noted by name.
    TweenHandle Noted(TweenHandle h, const std::string& name) {
        // OnPlay and OnUpdate are not noted, so the expected lists leave them out.
        return h.OnStart(Note(name + ".start"))
            .OnStepComplete(Note(name + ".step"))
            .OnComplete(Note(name + ".complete"))
            .OnKill(Note(name + ".kill"));
    }
};

TEST_F(TweenTest, MovesFromTheValueAtStartAfterTheDelay) {
    auto h = DOLocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.x, 0) << "nothing moves during the delay";
    t.localPosition.x = 6;  // changed while the tween waits
    Step(kQuarter);         // the delay ends exactly here
    Step(kQuarter);
    // The start value is read when the delay ends, not when the tween is created: 6 + (10 - 6) ×
    // 0.25 = 7. Read at creation it would be 0, giving 2.5.
    EXPECT_FLOAT_EQ(t.localPosition.x, 7) << "a quarter of the way from 6, the value when it started";
    StepFrames(3, kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.x, 10);
    EXPECT_FALSE(h.IsActive()) << "auto-killed once complete";
}

TEST_F(TweenTest, StartTakesLeftoverDelayTimeAndCallbacksComeInOrder) {
    Noted(DOLocalMoveY(t, 4, 1).SetEase(Ease::Linear).SetDelay(0.1f), "move");
    Step(kQuarter);
    // Time beyond the delay counts towards the move: 0.25 - 0.1 = 0.15 s, and 4 × 0.15 = 0.6.
    // Dropping it would make delayed tweens end late by up to a frame.
    EXPECT_FLOAT_EQ(t.localPosition.y, 0.6f) << "0.15 s of the frame was after the delay";
    StepSeconds(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"move.start", "move.step", "move.complete", "move.kill"}));
}

// endX is the resting x after all loops of a move from 1 to 3.
struct LoopCase {
    int loops;
    LoopType type;
    float endX;
};

// Adds a parameter to the ordinary fixture, so the loop cases keep its box and helpers.
class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, EndWhereTheLoopTypeLeavesThem) {
    const LoopCase& c = GetParam();
    t.localPosition.x = 1;
    int steps = 0, completes = 0;
    DOLocalMoveX(t, 3, 1)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // Four frames make one loop; the extra second shows that nothing moves or fires after the last
    // one.
    StepFrames(4 * c.loops + 4, kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.x, c.endX);
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
}

// The move covers 2 units. Restart ends at 3 whatever the count, Yoyo at 1 after an even count and
// 3 after an odd one, and Incremental adds 2 per loop: 1 + 3 × 2 = 7.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{2, LoopType::Restart, 3}, LoopCase{2, LoopType::Yoyo, 1},
                                           LoopCase{3, LoopType::Yoyo, 3},
                                           LoopCase{3, LoopType::Incremental, 7}));

TEST_F(TweenTest, YoyoAndIncrementalMidLoopValues) {
    DOLocalMoveX(t, 4, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // 1.25 s is a quarter into the return: 4 - 4 × 0.25 = 3.
    StepFrames(5, kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.x, 3) << "a quarter of the way back";

    t.localPosition.y = 0;
    // The x tween is still running, but the two write different axes and do not disturb each
    // other.
    DOLocalMoveY(t, 2, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    StepFrames(6, kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.y, 3) << "half way through the second loop, which starts at 2";
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndCannotBeCompleted) {
    int completes = 0, steps = 0;
    auto h = DOScale(t, 2.0f, 0.5f)
                 .SetLoops(-1, LoopType::Yoyo)
                 .OnComplete([&] { ++completes; })
                 .OnStepComplete([&] { ++steps; });
    // 40 frames are 10 s, or 20 loops of 0.5 s; the two frames after Complete add one more, hence
    // 21 steps. Had Complete taken effect, the tween would no longer be playing.
    StepFrames(40, kQuarter);
    h.Complete();
    StepFrames(2, kQuarter);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(steps, 21);
    EXPECT_TRUE(h.IsPlaying());
}

TEST_F(TweenTest, AKilledTweenRunsNoCompletionUnlessAsked) {
    auto a = Noted(DOLocalMoveX(t, 10, 1), "a");
    Step(kQuarter);
    a.Kill();
    StepFrames(8, kQuarter);
    // A plain kill skips both the step and the completion callback.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "a.kill"}));
    EXPECT_LT(t.localPosition.x, 10) << "stays where it was";
    EXPECT_FALSE(a.IsActive());
    a.Kill();  // harmless on a handle whose tween is gone
    a.Complete();

    calls.clear();
    auto b = Noted(DOLocalMoveY(t, 5, 1), "b");
    // No frame has run yet, so this one call has to start the tween, move it to its end and run
    // all four callbacks in their usual order.
    b.Kill(true);
    EXPECT_FLOAT_EQ(t.localPosition.y, 5) << "completing jumps to the end";
    EXPECT_EQ(calls, (std::vector<std::string>{"b.start", "b.step", "b.complete", "b.kill"}));
}

TEST_F(TweenTest, CompleteRunsTheCompletionOnce) {
    int completes = 0;
    // With auto-kill off the tween outlives its completion, so the second Complete reaches a
    // finished tween and must not run the callback again.
    auto h = DOLocalMoveX(t, 3, 1).SetAutoKill(false).OnComplete([&] { ++completes; });
    Step(kQuarter);
    h.Complete();
    h.Complete();
    StepFrames(8, kQuarter);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(t.localPosition.x, 3);
    EXPECT_TRUE(h.IsActive()) << "kept: auto-kill is off";
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());

    // Kept tweens can be played again from the start.
    t.localPosition.x = 100;
    h.Restart();
    Step(kQuarter);
    EXPECT_LT(t.localPosition.x, 3) << "restarts from its first start value";
    StepSeconds(1);
    // Completion runs once per play-through, so the restarted run adds one.
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, CompleteBeforeTheDelayEndsTakesTheStartValueFirst) {
    t.localPosition = {1, 1, 0};
    auto h = DOLocalMove(t, Vec3{2, 3, 0}, 1).SetRelative().SetDelay(5);
    // A relative target has no meaning until the start is known, so completing during the delay
    // reads the start first: (1, 1) + (2, 3) = (3, 4).
    h.Complete();
    EXPECT_EQ(t.localPosition, (Vec3{3, 4, 0}));
}

TEST_F(TweenTest, UnscaledTweensMoveAtTimeScaleZeroWhileScaledOnesStandStill) {
    GameObject* other = GameObject::Create("Other");
    DOLocalMoveX(t, 1, 1).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on unscaled time.
    DOLocalMoveX(other->transform, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0);
    StepFrames(2, kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.x, 0);
    EXPECT_FLOAT_EQ(other->transform.localPosition.x, 0.5f);
    Time::SetTimeScale(2);
    Step(kQuarter);
    // One 0.25 s frame counts as 0.5 s at scale 2, while the unscaled tween only goes from 0.5 to
    // 0.75.
    EXPECT_FLOAT_EQ(t.localPosition.x, 0.5f) << "scaled time runs double";
    EXPECT_FLOAT_EQ(other->transform.localPosition.x, 0.75f);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensWithoutCallbacks) {
    GameObject* child = GameObject::Create("Child", box);
    auto own = Noted(DOLocalMoveX(t, 5, 1), "own");
    auto childs = Noted(DOScale(child->transform, 3.0f, 1), "child");
    struct Holder : Component {};
    auto* holder = box->AddComponent<Holder>();
    // Bound to a component and not to the object itself, so it covers a third kind of owner beside
    // the box's own transform and the child's.
    auto call = Noted(DOVirtual::DelayedCall(1, Note("call")).SetTarget(Ref<Holder>(holder)), "callTween");
    Step(kQuarter);
    // Drops the start notes, so whatever appears later was caused by the destruction.
    calls.clear();
    // Only marks the box; it goes in the destroy phase of the next frame, and its tweens must go
    // in that same frame.
    Destroy(box);
    Step(kQuarter);  // its destroy phase takes the box
    EXPECT_FALSE(own.IsActive()) << "dead in the frame the target went, not the next";
    EXPECT_FALSE(childs.IsActive());
    EXPECT_FALSE(call.IsActive());
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
    StepFrames(8, kQuarter);
    // The message is evaluated only when the check fails, and then the list has a first entry.
    EXPECT_TRUE(calls.empty()) << calls.front();

    // Destroyed at once, mid-frame: its tweens are dead before the call returns.
    GameObject* lamp = GameObject::Create("Lamp");
    auto glow = Noted(DOScale(lamp->transform, 2.0f, 1), "glow");
    Step(kQuarter);
    calls.clear();
    DestroyImmediate(lamp);
    EXPECT_FALSE(glow.IsActive());
    StepFrames(4, kQuarter);
    EXPECT_TRUE(calls.empty()) << calls.front();
}

TEST_F(TweenTest, ATweenMayKillItselfAndStartOthersFromItsCallbacks) {
    // Declared before the assignment so that the callback can capture it by reference; by the
    // first update it holds the real handle.
    TweenHandle self;
    int updates = 0;
    self = DOLocalMoveX(t, 10, 1).SetEase(Ease::Linear).OnUpdate([&] {
        if (++updates == 2) self.Kill();
    });
    self.OnComplete(Note("never"));
    StepFrames(6, kQuarter);
    EXPECT_EQ(updates, 2);
    // Killed in the second update, after the value was written: 10 × 0.5 = 5. No later frame moves
    // it.
    EXPECT_FLOAT_EQ(t.localPosition.x, 5);
    EXPECT_TRUE(calls.empty());

    // A chain made from completion callbacks: each next tween waits for the next frame.
    DOLocalMoveY(t, 1, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        DOLocalMoveY(t, 2, 0.25f).SetEase(Ease::Linear).OnComplete(Note("second"));
    });
    Step(kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.y, 1);
    Step(kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.y, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(TweenTest, RelativeMovesAddToTheStartValue) {
    t.localPosition = {2, 5, 0};
    DOLocalMove(t, Vec3{1, -1, 0}, 1).SetRelative();
    t.SetPosition({10, 10, 0});  // before it starts
    StepSeconds(1.5);
    // The offset is added to the position at the first frame, (10, 10), not to the (2, 5) it had
    // when the tween was made.
    EXPECT_EQ(t.localPosition, (Vec3{11, 9, 0}));

    DOMoveY(t, 2, 0.5f).SetRelative();
    StepSeconds(1);
    // A single-axis move leaves x at 11 and takes y from 9 to 11.
    EXPECT_EQ(t.position(), (Vec3{11, 11, 0}));
}

TEST_F(TweenTest, WorldMovesOfAChildAllowForItsParent) {
    GameObject* child = GameObject::Create("Child", box);
    box->transform.localPosition = {5, 0, 0};
    box->transform.localScale = {2, 2, 1};
    DOMove(child->transform, Vec3{9, 4, 0}, 1);
    StepSeconds(1.5);
    EXPECT_EQ(child->transform.position(), (Vec3{9, 4, 0}));
    // The world target is undone through the parent's offset and scale: (9 - 5) / 2 = 2 and 4 / 2
    // = 2.
    EXPECT_EQ(child->transform.localPosition, (Vec3{2, 2, 0}));
}

TEST_F(TweenTest, GenericToBindsToItsTargetAndTweensAnyValueType) {
    struct Lamp : Component {
        Color color{1, 0, 0, 1};
        Vec2 size{1, 1};
    };
    auto* lamp = box->AddComponent<Lamp>();
    Ref<Lamp> ref(lamp);
    // The colour tween writes all four channels, alpha included, and its alpha stays at 1.
    Tween::To(
        ref, [](Lamp& l) { return l.color; }, [](Lamp& l, const Color& c) { l.color = c; }, Color{0, 0, 1, 1},
        1)
        .SetEase(Ease::Linear);
    // Alpha reads 0.75 only if this tween writes after the colour tween: it changes the alpha of
    // the current colour and puts the rest back, 1 - 0.5 / 2 = 0.75.
    Tween::ToAlpha(
        ref, [](Lamp& l) { return l.color; }, [](Lamp& l, const Color& c) { l.color = c; }, 0.0f, 2)
        .SetEase(Ease::Linear);
    // A raw component pointer is accepted as well as a Ref.
    Tween::To(
        lamp, [](Lamp& l) { return l.size; }, [](Lamp& l, const Vec2& s) { l.size = s; }, Vec2{3, 5}, 1)
        .SetEase(Ease::Linear);
    StepFrames(2, kQuarter);
    EXPECT_FLOAT_EQ(lamp->color.r, 0.5f);
    EXPECT_FLOAT_EQ(lamp->color.b, 0.5f);
    EXPECT_FLOAT_EQ(lamp->color.a, 0.75f) << "the alpha tween keeps the other channels' tween";
    EXPECT_EQ(lamp->size, (Vec2{2, 3}));

    // A plain value through a getter and setter, on no target.
    float volume = 1;
    // With no target, nothing but its own duration ends this tween, so the captured volume has to
    // live until then.
    Tween::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 0.5f).SetEase(Ease::Linear);
    Step(kQuarter);
    EXPECT_FLOAT_EQ(volume, 0.5f);

    Destroy(lamp);
    StepFrames(8, kQuarter);
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
}

TEST_F(TweenTest, AuthoredCurveEases) {
    // Up to 2 at half time and back down: a curve may leave 0..1.
    AnimationCurve hump{{0, 0}, {0.5f, 2}, {1, 1}};
    // The curve's time is progress from 0 to 1, not seconds, so after 1 s of 2 it is read at 0.5.
    // Its value 2 scales the distance to 20.
    DOLocalMoveX(t, 10, 2).SetEase(hump);
    StepFrames(4, kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.x, 20);
    StepFrames(4, kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.x, 10);
}

TEST_F(TweenTest, SpeedBasedTakesDistanceOverSpeed) {
    t.localPosition = {0, 0, 0};
    int completes = 0;
    // The 10 is a speed here, not a duration: the distance is √(3² + 4²) = 5, so the move takes
    // 0.5 s.
    DOLocalMove(t, Vec3{3, 4, 0}, 10).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Step(kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.x, 1.5f) << "5 units at 10 a second: half way";
    Step(0.0);  // a still frame changes nothing
    // These two half frames bring the total to 0.375 s and then 0.5 s, which shows that completion
    // falls exactly at the computed duration.
    Step(0.125);
    EXPECT_EQ(completes, 0);
    Step(0.125);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t.localPosition, (Vec3{3, 4, 0}));
}

TEST_F(TweenTest, KillAllAndCompleteAllByTargetAndId) {
    GameObject* other = GameObject::Create("Other");
    auto a = DOLocalMoveX(t, 1, 1);
    auto b = DOScale(t, 2.0f, 1);
    auto c = DOLocalMoveX(other->transform, 1, 1).SetId("pulse");
    auto d = DOVirtual::DelayedCall(1, Note("call")).SetTarget(other);
    EXPECT_TRUE(Tween::IsTweening(t));
    // Counts a and b though no frame has run: a tween belongs to its target from creation. The
    // tweens on other are untouched.
    EXPECT_EQ(Tween::KillAll(t), 2);
    EXPECT_FALSE(a.IsActive() || b.IsActive());
    EXPECT_FALSE(Tween::IsTweening(box));
    EXPECT_EQ(Tween::KillById("pulse"), 1);
    EXPECT_FALSE(c.IsActive());
    EXPECT_TRUE(d.IsActive());
    // Finds only d, since c went by its id just before. Completing a delayed call runs it at once.
    EXPECT_EQ(Tween::CompleteAll(Ref<GameObject>(other)), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"call"}));
    EXPECT_FALSE(d.IsActive());

    auto e = DOScale(t, 3.0f, 1);
    // The second argument completes before killing, so the scale jumps to 3 without a frame.
    EXPECT_EQ(DOKill(t, true), 1);
    EXPECT_EQ(t.localScale, (Vec3{3, 3, 3}));
    EXPECT_FALSE(e.IsActive());
}

TEST_F(TweenTest, PauseHoldsAndPlayGoesOn) {
    int plays = 0;
    auto h = DOLocalMoveX(t, 1, 1).SetEase(Ease::Linear).OnPlay([&] { ++plays; });
    Step(kQuarter);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    StepFrames(4, kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.x, 0.25f);
    h.Play();
    // Playing a tween that already plays does nothing, so it adds no OnPlay.
    h.Play();
    EXPECT_EQ(plays, 2) << "once at the start, once more on playing after the pause";
    Step(kQuarter);
    EXPECT_FLOAT_EQ(t.localPosition.x, 0.5f);
    // Elapsed leaves out the 1 s spent paused.
    EXPECT_FLOAT_EQ(h.Elapsed(), 0.5f);
    // Takes effect at once, with no frame in between.
    h.Goto(0.9f);
    EXPECT_FLOAT_EQ(t.localPosition.x, 0.9f);
    EXPECT_FALSE(h.IsPlaying()) << "Goto pauses unless asked to play";
}

TEST_F(TweenTest, HandlesNeverReachAnotherTweenInTheSameSlot) {
    auto old = DOLocalMoveX(t, 1, 1);
    old.Kill();
    Step(kQuarter);  // the slot is freed
    auto fresh = DOLocalMoveY(t, 1, 1);
    // The new tween may now occupy the freed slot, so a handle must tell its own tween from a
    // later one there; otherwise these two calls would kill or pause fresh.
    old.Kill();
    old.Pause();
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    // A default handle belongs to no tween and can still be asked.
    EXPECT_FALSE(TweenHandle().IsActive());
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    // The exception must not leave the manager's update: the error is logged, and the tween still
    // moves on to its completion.
    DOLocalMoveX(t, 1, 0.5f).OnStart([] { throw std::runtime_error("boom"); }).OnComplete(Note("done"));
    StepSeconds(1);
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
    EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
}

}  // namespace
