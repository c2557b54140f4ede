/*
 * Checks keyframe clips by stepping a small world in fixed 0.1 s frames and comparing transforms,
 * alpha and recorded calls with values worked out by hand. Clips are written as inline JSON and go
 * through the same FromJson that the refusal test feeds with bad input. The fixture supplies a
 * parent and a child object, and its suite set-up registers the methods that clip events may call
 * by name. Tests that provoke an error silence the log around it and switch it back on afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/FrameAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

FrameClip Clip(const char* json) { return FrameClip::FromJson(nlohmann::json::parse(json)); }

// A component content can reach by name from a clip event.
struct Guide : Component {
    std::vector<std::string> calls;
    void ShowGuide() { calls.push_back("show"); }
    void Say(const std::string& what) { calls.push_back(what); }
};

// The world is declared first because the objects are created from it in member order, and the
// child needs its parent to exist.
struct FrameFixture : ::testing::Test {
    World world;
    GameObject* go = world.CreateGameObject("button");
    GameObject* child = world.CreateGameObject("glow", go);
    // Runs once before the first test of the suite. The two methods show both forms an event can
    // call: one without an argument and one that takes the event's string.
    static void SetUpTestSuite()
    {
        AnimationEvents::Register<Guide>("ShowGuide", &Guide::ShowGuide);
        AnimationEvents::Register<Guide>("Say", &Guide::Say);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
};

TEST_F(FrameFixture, DefaultClipPlaysOnActivationSamplesChildrenAndStopsAtTheEndOfOnce)
{
    auto* cg = child->AddComponent<CanvasGroup>();
    // The object is inactive while it is being set up, so the automatic start happens at
    // SetActive(true), when both clips are there. The clip added first, "press", is the one that
    // starts.
    go->SetActive(false);
    auto* fa = go->AddComponent<FrameAnimation>();
    // No length is given, so it comes from the last key, 1 s. A track without a path drives the
    // object itself, while "glow" names the child.
    fa->AddClip(Clip(R"({"name": "press", "tracks": [
        {"scale": [[0, 1], [0.5, 1.2], [1, 1]]},
        {"path": "glow", "alpha": [[0, 0], [1, 1]], "position": [[0, 0, 0], [1, 10, 20]], "rotation": [[0, 0], [1, 90]]}]})"));
    fa->AddClip(
        Clip(R"({"name": "pulse", "wrapMode": "Loop", "length": 0.4, "tracks": [{"scale": [[0, 1], [0.4, 2]]}]})"));
    go->SetActive(true);
    EXPECT_TRUE(fa->IsPlaying("press"));
    // 0.5 s is half of the clip: alpha 0.5, y 10 of 20, rotation 45 of 90, and the scale exactly
    // on its middle key.
    Frames(5);
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 1.2f, 1e-4);
    EXPECT_NEAR(cg->alpha, 0.5f, 1e-4);
    EXPECT_NEAR(child->GetTransform()->LocalPosition().y, 10, 1e-3);
    EXPECT_NEAR(child->GetTransform()->LocalEulerAngles().z, 45, 1e-2);
    EXPECT_NEAR(fa->GetState("press")->NormalizedTime(), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(fa->GetClip("press")->length, 1.0f);
    // This makes 1.1 s in all, past the 1 s length.
    Frames(6);
    EXPECT_FALSE(fa->IsPlaying());
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 1.0f, 1e-4);  // the last frame was sampled
    EXPECT_NEAR(cg->alpha, 1.0f, 1e-4);

    // Stop leaves the values last sampled; a loop keeps going; normalised time can be set.
    ASSERT_TRUE(fa->Play("pulse"));
    // 0.3 s into a 0.4 s rise from 1 to 2 gives 1 + 0.3 / 0.4 = 1.75.
    Frames(3);
    fa->Stop();
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 1.75f, 1e-4);
    Frames(2);
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 1.75f, 1e-4);
    fa->Play("pulse");
    fa->GetState("pulse")->SetNormalizedTime(0.5f);
    for (int i = 0; i < 8; ++i)  // the list grows (and moves): the playing state is kept
        fa->AddClip(Clip((R"({"name": "extra)" + std::to_string(i) + R"(", "length": 1})").c_str()));
    Frames(3);  // 0.2 + 0.3 = 0.5 -> 0.1 into the next loop
    EXPECT_TRUE(fa->IsPlaying("pulse"));
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 1.25f, 1e-4);
    // The mode is changed in the middle of a run. Another 0.4 s carries the clip past its 0.4 s
    // length, where it now ends instead of wrapping.
    fa->GetState("pulse")->wrapMode = WrapMode::Once;
    Frames(4);
    EXPECT_FALSE(fa->IsPlaying());

    Log::SetQuiet(true);
    EXPECT_FALSE(fa->Play("missing"));
    Log::SetQuiet(false);
}

TEST_F(FrameFixture, ClipEventsCallNamedMethodsOncePerPass)
{
    auto* guide = go->AddComponent<Guide>();
    auto* fa = go->AddComponent<FrameAnimation>();
    // The object is already active, so the automatic start is turned off and Play() alone decides
    // when the clip's time begins.
    fa->playAutomatically = false;
    fa->AddClip(Clip(R"({"name": "guide", "wrapMode": "Loop", "length": 0.5, "tracks": [],
        "events": [{"time": 0, "method": "Say", "argument": "start"}, {"time": 0.3, "method": "ShowGuide"}]})"));
    fa->Play();
    Frames(2);
    EXPECT_EQ(guide->calls, std::vector<std::string>{"start"});
    Frames(2);  // 0.4
    EXPECT_EQ(guide->calls, (std::vector<std::string>{"start", "show"}));
    Frames(5);  // 0.9: the next loop's start and its show
    EXPECT_EQ(guide->calls, (std::vector<std::string>{"start", "show", "start", "show"}));

    // A method no component has is logged once and harms nothing.
    Log::SetQuiet(true);
    int errors = 0;
    // The listener still hears errors while the log is quiet. It refers to a local counter, so it
    // has to be removed before the test returns.
    int id =
        Log::AddListener([&](LogType t, const std::string&, const std::string&) { errors += t == LogType::Error; });
    fa->AddClip(
        Clip(R"({"name": "bad", "wrapMode": "Loop", "length": 0.2, "events": [{"time": 0.1, "method": "Nobody"}]})"));
    fa->Play("bad");
    // 0.6 s covers three passes of 0.2 s, and the event comes up in each, yet one error is
    // expected.
    Frames(6);
    Log::RemoveListener(id);
    Log::SetQuiet(false);
    EXPECT_EQ(errors, 1);
}

TEST_F(FrameFixture, AnimatorTriggersStartTheirClipsAtTheNextAnimationPhase)
{
    auto* an = go->AddComponent<Animator>();
    an->clips.push_back(Clip(R"({"name": "boss_in", "tracks": [{"position": [[0, 0, 0], [0.8, 0, 100]]}]})"));
    an->clips.push_back(Clip(R"({"name": "coin_up", "tracks": [{"position": [[0, 0, 0], [0.5, 0, 1]]}]})"));
    an->triggers = {{"Start", "boss_in"}};
    an->SetTrigger("Start");
    // Setting a trigger starts nothing by itself; the clip begins within the next step, which
    // already counts towards its time. Four steps therefore give 0.4 of 0.8 s, or y 50.
    EXPECT_FALSE(an->IsPlaying());
    Frames(4);
    EXPECT_EQ(an->CurrentClip(), "boss_in");
    EXPECT_NEAR(go->GetTransform()->LocalPosition().y, 50, 1e-3);
    Frames(5);
    EXPECT_FALSE(an->IsPlaying());
    EXPECT_NEAR(go->GetTransform()->LocalPosition().y, 100, 1e-3);
    // Play restarts a clip from its start every call.
    for (int round = 0; round < 2; ++round) {
        an->Play("coin_up");
        // 0.2 of 0.5 s gives 0.4. A second Play that merely carried on would reach 0.8 in round 1.
        Frames(2);
        EXPECT_NEAR(go->GetTransform()->LocalPosition().y, 0.4f, 1e-4) << round;
    }
}

TEST(FrameClipTest, BadClipsAreRefused)
{
    // In order: no name, a track with no keys, keys out of time order, an unknown wrap mode, an
    // unknown channel, and an event without a method. All are well-formed JSON, so the exception
    // has to come from FromJson and not from the parser.
    for (const char* bad :
         {R"({"tracks": []})", R"({"name": "a", "tracks": [{"scale": []}]})",
          R"({"name": "a", "tracks": [{"alpha": [[1, 0], [0, 1]]}]})", R"({"name": "a", "wrapMode": "Bounce"})",
          R"({"name": "a", "tracks": [{"colour": [[0, 1]]}]})", R"({"name": "a", "events": [{"time": 0}]})"})
        EXPECT_THROW(FrameClip::FromJson(nlohmann::json::parse(bad)), std::invalid_argument) << bad;
}

}  // namespace
