/*
 * Steps a small world by fixed frames and checks what tweens have done to a transform by then. A
 * tween is built through a chain of setters, is advanced by the world's step, and writes its value
 * straight to its target, so the tests read positions and scales back from the transform. The
 * returned handle only observes or kills; several tests drop it and the tween still runs.
 * Callbacks count into locals captured by reference, which must outlive the frames that fire them.
 * Sequences lay child tweens on one time line, and the last tests cover the curve and easing
 * functions alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Counts of frames read as tenths of a second, so Frames(5) is 0.5 s before any time scale.
constexpr float kFrame = 0.1f;

// Each test gets a world and target of its own. The members are initialised in order of
// declaration, so world must stay above go, and go above t.
struct TweenFixture : ::testing::Test {
    World world;
    GameObject* go = world.CreateGameObject("target");
    Transform* t = go->GetTransform();
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
};

TEST_F(TweenFixture, FromIsReadWhenTheTweenStartsNotWhenItIsMade)
{
    // The tween is made while x is 0 and x then moves to 4. One linear frame covers a tenth of the
    // remaining 6, giving 4.6; a start value read at creation would give 1.
    auto tw = Tweens::LocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear);
    t->SetLocalPosition({4, 0, 0});  // after making, before the first animation phase
    world.Step(kFrame);
    EXPECT_NEAR(t->LocalPosition().x, 4 + 6 * 0.1f, 1e-4);

    // With a delay the start is later: a change during the delay is the new "from".
    GameObject* other = world.CreateGameObject("other");
    auto delayed = Tweens::LocalMoveX(other->GetTransform(), 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f);
    // Only 0.2 s of the 0.25 s delay has passed, so the tween is active but has not read its start
    // value.
    Frames(2);
    EXPECT_FALSE(delayed.IsPlaying());
    other->GetTransform()->SetLocalPosition({8, 0, 0});
    world.Step(kFrame);  // 0.3 s: started 0.05 s past its delay
    EXPECT_TRUE(delayed.IsPlaying());
    // The 0.05 s left over after the delay counts in the same frame: 5% of the way from 8 to 10
    // gives 8.1.
    EXPECT_NEAR(other->GetTransform()->LocalPosition().x, 8 + 2 * 0.05f, 1e-4);
}

TEST_F(TweenFixture, CompletesOnceAtItsEndOnScaledTime)
{
    int done = 0;
    auto tw = Tweens::Scale(t, 2.0f, 0.5f).OnComplete([&] { ++done; });
    world.SetTimeScale(0.5f);
    Frames(9);  // 0.45 s scaled
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(tw.IsActive());
    // The tenth frame lands on the end within rounding (0.5 s scaled) and the eleventh is clearly
    // past it at 0.55 s.
    Frames(2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_FLOAT_EQ(t->LocalScale().x, 2.0f);
    // More frames after the end must not fire the callback again.
    Frames(3);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenFixture, DefaultEasingIsOutQuadAndCurvesEase)
{
    // No easing is set here. OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, where a linear
    // default would give 0.5.
    Tweens::LocalMoveX(t, 1, 1.0f);
    Frames(5);
    EXPECT_NEAR(t->LocalPosition().x, Evaluate(Ease::OutQuad, 0.5f), 1e-4);

    // A keyframe curve that jumps to 1 at half time and holds.
    GameObject* o = world.CreateGameObject("o");
    // Each key starts with its time and value. The last two keys share the value 1 and have flat
    // tangents, so the curve stays at 1 from 0.5 on and the move is at its target with half its
    // duration left.
    AnimationCurve curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});
    Tweens::LocalMoveX(o->GetTransform(), 10, 1.0f).SetEase(curve);
    Frames(5);
    EXPECT_NEAR(o->GetTransform()->LocalPosition().x, 10, 1e-3);
}

TEST_F(TweenFixture, KillWithAndWithoutCompleting)
{
    int done = 0;
    auto a = Tweens::LocalMoveX(t, 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Frames(3);
    // A plain Kill leaves the value reached after three frames, 3 of 10, and skips the completion
    // callback.
    a.Kill();
    Frames(3);
    EXPECT_NEAR(t->LocalPosition().x, 3, 1e-4);  // stopped where it was
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(a.IsActive());

    auto b = Tweens::LocalMoveX(t, -5, 1.0f).OnComplete([&] { ++done; });
    world.Step(kFrame);
    // Kill(true) writes the end value and runs the callback inside the call, so both can be
    // checked without another step.
    b.Kill(true);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, -5);
    b.Kill(true);  // already over: nothing
    // A default-made handle refers to no tween, and killing it does nothing.
    Tween().Kill();
    EXPECT_EQ(done, 1);
}

TEST_F(TweenFixture, KeepsRunningOnAnInactiveTargetAndDiesWithADestroyedOne)
{
    int done = 0;
    Tweens::LocalMoveX(t, 10, 0.5f).OnComplete([&] { ++done; });
    go->SetActive(false);
    // 0.6 s outlasts the 0.5 s tween, which shows that deactivating the target does not pause it.
    Frames(6);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 10);

    GameObject* doomed = world.CreateGameObject("doomed");
    auto tw = Tweens::LocalMoveX(doomed->GetTransform(), 10, 0.5f).OnComplete([&] { ++done; });
    // The sequence has no target of its own; it must die because its child's target is destroyed,
    // and its appended callback must not run.
    auto seq = Tweens::NewSequence();
    seq.Append(Tweens::Scale(doomed->GetTransform(), 3.0f, 1.0f)).AppendCallback([&] { ++done; });
    world.Step(kFrame);
    Destroy(doomed);
    // 12 frames outlast both the 0.5 s tween and the 1 s sequence, so a survivor would have raised
    // done above 1.
    Frames(12);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(seq.IsActive());
    // Ending with its target is not a completion: the tween is neither active nor complete.
    EXPECT_FALSE(tw.IsComplete());
}

TEST_F(TweenFixture, SequencePlacesAppendJoinAndInsertOnOneTimeLine)
{
    // The ticket flight: move, scale joined, move appended, a scale inserted at 0.4, a callback at the end.
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchoredPosition({0, 0});
    std::vector<std::string> events;
    auto seq = Tweens::NewSequence();
    // Resulting time line: the first move and the joined scale fill 0 to 0.4, the second move and
    // the inserted scale fill 0.4 to 0.9, and the callback sits at 0.9.
    seq.Append(Tweens::AnchorPos(rt, {40, 0}, 0.4f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(rt, 1.3f, 0.4f).SetEase(Ease::Linear))
        .Append(Tweens::AnchorPos(rt, {40, 50}, 0.5f).SetEase(Ease::Linear))
        .Insert(0.4f,
                Tweens::Scale(rt, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { events.push_back("scale"); }))
        .AppendCallback([&] { events.push_back("end"); })
        .OnComplete([&] { events.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 0.9f);

    Frames(2);  // 0.2
    EXPECT_NEAR(rt->AnchoredPosition().x, 20, 1e-3);
    // Half of the joined scale from 1 to 1.3 gives 1.15.
    EXPECT_NEAR(rt->LocalScale().x, 1.15f, 1e-4);
    Frames(4);  // 0.6: the second move read its "from" (40, 0) at 0.4
    EXPECT_NEAR(rt->AnchoredPosition().x, 40, 1e-3);
    EXPECT_NEAR(rt->AnchoredPosition().y, 20, 1e-3);
    // At 0.6 the inserted scale has run 0.2 of its 0.5 s. It started from the 1.3 the joined scale
    // left, so it stands at 1.3 - 0.12 = 1.18.
    EXPECT_NEAR(rt->LocalScale().x, 1.3f - 0.3f * 0.4f, 1e-4);
    EXPECT_TRUE(events.empty());
    Frames(3);  // 0.9
    // All three fall on 0.9, and their order is fixed: the child's completion, then the appended
    // callback, then the sequence's own completion.
    EXPECT_EQ(events, (std::vector<std::string>{"scale", "end", "done"}));
    EXPECT_NEAR(rt->AnchoredPosition().y, 50, 1e-3);
}

TEST_F(TweenFixture, AppendAfterInsertStartsAtTheLatestEnd)
{
    // The flying dollar: an append after inserts reaching 0.9 starts at 0.9, not at the first append's end.
    auto seq = Tweens::NewSequence();
    float appendedAt = -1;
    GameObject* a = world.CreateGameObject("a");
    // The rotation ends last, at 0.1 + 0.8 = 0.9, so the appended move runs from 0.9 to 1.2. The
    // final insert covers 0.8 to 1.1 and does not lengthen the sequence.
    seq.Append(Tweens::LocalMoveX(a->GetTransform(), 1, 0.5f))
        .Insert(0, Tweens::Scale(t, 2.0f, 0.8f))
        .Insert(0.1f, Tweens::LocalRotate(t, {0, 0, 180}, 0.8f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveY(a->GetTransform(), 1, 0.3f).OnUpdate([&](float) {
            // The negative start value marks "not yet", so only the first update of the appended
            // move records its time.
            if (appendedAt < 0) appendedAt = world.GetTimeState().time;
        }))
        .Insert(0.8f, Tweens::Scale(t, 0.3f, 0.3f));
    EXPECT_NEAR(seq.Duration(), 1.2f, 1e-5);
    Frames(5);  // 0.5: the rotation goes the positive way
    // The rotation began at 0.1 and has run 0.4 of its 0.8 s, which is 90 degrees.
    EXPECT_NEAR(t->LocalEulerAngles().z, 180 * 0.4f / 0.8f, 1e-2);
    Frames(7);
    EXPECT_NEAR(appendedAt, 0.9f, 1e-4);
    EXPECT_NEAR(t->LocalScale().x, 0.3f, 1e-4);
}

TEST_F(TweenFixture, SequenceCallbacksAndZeroLengthStepsRunInOrderAndTimeScaleFreezes)
{
    // The mover: segments with callbacks at their ends, one of zero length, then a final callback.
    std::vector<int> turns;
    auto seq = Tweens::NewSequence();
    float timing = 0;
    const float lengths[] = {0.2f, 0.0f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        // The running sum gives the end of each segment: 0.2, 0.2 and 0.5. It matches where Append
        // places them, as the callbacks never reach beyond the segment just added.
        timing += lengths[i];
        seq.Append(Tweens::LocalMoveX(t, float(i + 1), lengths[i]).SetEase(Ease::Linear));
        // The index is captured by value because the callback runs long after the loop variable is
        // gone.
        seq.InsertCallback(timing, [&turns, i] { turns.push_back(i); });
    }
    seq.AppendCallback([&] { turns.push_back(99); });
    Frames(2);
    // At 0.2 s the first segment ends and the zero-length one starts and ends in the same frame,
    // so both callbacks run in order and x is already 2.
    EXPECT_EQ(turns, (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 2);
    seq.SetTimeScale(0);
    // Ten frames would be more than enough for the remaining 0.3 s, so an unchanged count shows
    // that the zero scale holds the sequence still.
    Frames(10);
    EXPECT_EQ(turns.size(), 2u);
    seq.SetTimeScale(1);
    Frames(3);
    EXPECT_EQ(turns, (std::vector<int>{0, 1, 2, 99}));
}

TEST_F(TweenFixture, AThrowingCallbackIsLoggedAndOthersGoOn)
{
    Log::SetQuiet(true);
    int errors = 0;
    // Only messages of type Exception are counted; the comparison adds 0 or 1.
    int id = Log::AddListener(
        [&](LogType type, const std::string&, const std::string&) { errors += type == LogType::Exception; });
    int done = 0;
    // The throwing callback and the counting one fall due in the same frame, and the second must
    // still run.
    Tweens::LocalMoveX(t, 1, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::Scale(t, 2.0f, 0.1f).OnComplete([&] { ++done; });
    Frames(2);
    // The listener holds a reference to the local errors, so it is removed before the test
    // returns.
    Log::RemoveListener(id);
    Log::SetQuiet(false);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenFixture, KillByTargetAndCallbacksThatKillOrMakeTweens)
{
    int done = 0;
    Tweens::LocalMoveX(t, 1, 1.0f);
    Tweens::Scale(t, 2.0f, 1.0f).OnComplete([&] { ++done; });
    // Killing by game object finds the tweens on its transform and returns how many it ended. Both
    // are completed, but only the scale has a callback, so done becomes 1.
    EXPECT_EQ(Tweens::Kill(go, true), 2);
    EXPECT_EQ(done, 1);

    // A completion that starts the next tween on the same target; a tween killing itself in its update.
    Tween self;
    // The lambda holds the handle by reference, so it sees the tween assigned after the lambda was
    // built and kills it from inside its own update.
    self = Tweens::LocalMoveY(t, 5, 1.0f).OnUpdate([&](float) { self.Kill(); });
    // The first move ends after one frame, and its callback adds a tween to the same target while
    // the system is running. The second completion takes done from 1 to 2.
    Tweens::LocalMoveX(t, 3, 0.1f).OnComplete([&] { Tweens::LocalMoveX(t, 0, 0.1f).OnComplete([&] { ++done; }); });
    Frames(4);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(self.IsActive());
    // Neither killed nor finished tweens may stay in the world's list.
    EXPECT_EQ(Tweens::ActiveCount(&world), 0);
}

TEST(AnimationCurveTest, HermiteKeysAndBadCurves)
{
    // Tangents of 1 equal the slope between the keys, so the Hermite curve collapses to a straight
    // line.
    AnimationCurve line({{0, 0, 1, 1}, {1, 1, 1, 1}});
    for (float x : {0.0f, 0.25f, 0.5f, 0.9f}) EXPECT_NEAR(line.Evaluate(x), x, 1e-5);
    // Outside its keys a curve holds the first or last value instead of extrapolating.
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(2), 1);
    auto parsed =
        AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys": [[0, 0, 0, 0], {"time": 1, "value": 2}]})"));
    // Keys can be arrays or objects, and tangents left out count as 0. Smooth step at the middle
    // gives 0.5, and 0.5 * 2 = 1.
    EXPECT_NEAR(parsed.Evaluate(0.5f), 1, 1e-5);  // flat tangents: smooth step
    // Each string is well-formed JSON, so the exception must come from FromJson; a JSON parse
    // error has another type and would fail the check.
    for (const char* bad : {R"({"keys": []})", R"([])", R"([[1, 0], [0, 1]])", R"([["a", 1]])", R"({"key": []})"})
        EXPECT_THROW(AnimationCurve::FromJson(nlohmann::json::parse(bad)), std::invalid_argument) << bad;
}

TEST(EasingTest, EndsAndShapes)
{
    for (Ease e :
         {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
          Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InBack, Ease::OutBack, Ease::OutElastic}) {
        // The ends must hold even for the back and elastic shapes, which leave the 0 to 1 range in
        // between, or a tween would not land on its target.
        EXPECT_FLOAT_EQ(Evaluate(e, 0), 0) << EaseName(e);
        EXPECT_FLOAT_EQ(Evaluate(e, 1), 1) << EaseName(e);
        // Names round-trip through EaseName and ParseEase.
        EXPECT_EQ(ParseEase(EaseName(e)), e);
    }
    EXPECT_LT(Evaluate(Ease::InSine, 0.5f), 0.5f);
    EXPECT_GT(Evaluate(Ease::OutCubic, 0.5f), 0.5f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots
    // An unknown name gives a result that tests false, not some default ease.
    EXPECT_FALSE(ParseEase("Bouncy"));
}

}  // namespace
