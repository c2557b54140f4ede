/*
 * Checks skeleton animation on a three-bone arm whose poses can be worked out by hand. The shared
 * JSON document is parsed into data, the fixture hands that to a component and initialises it, and
 * tests then step the world and read track times, bone positions and attachments. Events are
 * observed through handlers on the animation state and on single entries. The data tests need no
 * world: they damage the same document and compare the issues that come back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

// An arm one unit right of the root; "swing" turns it 0 -> 90 degrees in 1 s and swaps the hand picture at
// 0.5 s; "walk" moves the root up and back in 0.4 s.
const char* kSkeleton = R"({
  "skeleton": {"name": "test"},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1},
    {"name": "hand", "parent": "arm", "x": 1}
  ],
  "slots": [
    {"name": "arm", "bone": "arm", "attachment": "arm"},
    {"name": "hand", "bone": "hand", "attachment": "open"}
  ],
  "skins": {
    "default": {"arm": {"arm": {"sprite": "spine:parts/arm"}},
                "hand": {"open": {"sprite": "spine:parts/open"}, "fist": {"sprite": "spine:parts/fist"}}},
    "gold": {"arm": {"arm": {"sprite": "spine:parts/gold_arm"}}}
  },
  "animations": {
    "swing": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
              "slots": {"hand": {"attachment": [{"time": 0.5, "name": "fist"}]}}},
    "walk": {"bones": {"root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.2, "x": 0, "y": 1},
                                               {"time": 0.4, "x": 0, "y": 0}]}}}
  }
})";

// The sprites named in the document do not exist here, so the resolver answers null. Attachments
// still carry their names and references, which is what the tests read.
std::shared_ptr<SkeletonData> TestData(const char* name = "test_SkeletonData")
{
    auto d = SkeletonData::Parse(nlohmann::json::parse(kSkeleton), "spine", name);
    d->SetSpriteResolver([](const std::string&) { return nullptr; });
    return d;
}

// Starts each test with an initialised figure at the origin and nothing on its tracks. The data
// has to be set before Initialize, which builds the skeleton from it.
struct SkeletonFixture : ::testing::Test {
    World world;
    GameObject* go = world.CreateGameObject("figure");
    SkeletonAnimation* anim = nullptr;
    void SetUp() override
    {
        anim = go->AddComponent<SkeletonAnimation>();
        anim->SetSkeletonData(TestData());
        anim->Initialize(true);
    }
    // The bone's set-up rotation is 0, so this equals the angle the timeline gives.
    float ArmRotation() { return anim->GetSkeleton()->FindBone("arm")->rotation; }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
};

TEST_F(SkeletonFixture, CompleteFiresAtTheEndOfEachNonLoopingPlayAndEachLoop)
{
    std::vector<std::string> completes;
    // A handler on the state hears the entries that play on it, while the one added to the entry
    // further down hears that play alone.
    anim->State().Complete += [&](TrackEntry& e) { completes.push_back(e.AnimationName()); };
    auto entry = anim->SetAnimation(0, "swing", false);
    ASSERT_TRUE(entry);
    int entryCompletes = 0;
    entry->Complete += [&](TrackEntry&) { ++entryCompletes; };
    // 0.9 s, one step short of the end of "swing".
    Frames(9);
    EXPECT_TRUE(completes.empty());
    Frames(1);  // 1.0 s
    EXPECT_EQ(completes, std::vector<std::string>{"swing"});
    Frames(5);  // holds the last pose, no second event
    EXPECT_EQ(completes.size(), 1u);
    EXPECT_EQ(entryCompletes, 1);
    EXPECT_NEAR(ArmRotation(), 90, 1e-3);

    // Playing it again (same name) restarts and completes again.
    anim->SetAnimation(0, "swing", false);
    Frames(10);
    EXPECT_EQ(completes.size(), 2u);

    // A looping entry completes at the end of every loop; a handler may start the next animation.
    completes.clear();
    // The first handler is still attached and runs before this one, so the name is already in the
    // list here. The size is therefore 2 at the end of the second loop, which is when "swing"
    // takes over.
    anim->State().Complete += [&](TrackEntry& e) {
        if (e.AnimationName() == "walk" && completes.size() == 2) anim->SetAnimation(0, "swing", true);
    };
    anim->SetAnimation(0, "walk", true);
    Frames(8);  // 0.8 s: two loops of 0.4
    EXPECT_EQ(completes, (std::vector<std::string>{"walk", "walk"}));
    EXPECT_EQ(anim->State().GetCurrent(0)->AnimationName(), "swing");
}

TEST_F(SkeletonFixture, ALoopOfAlmostNoLengthCompletesWithoutOverflow)
{
    auto doc = nlohmann::json::parse(kSkeleton);
    // One step of 0.1 s over a length of 1e-30 s makes 1e29 loops, far more than an integer
    // counter can hold.
    doc["animations"]["blink"] = nlohmann::json::parse(R"({"bones": {"arm": {"rotate": [{"time": 0, "angle": 0},
                                                       {"time": 1e-30, "angle": 5}]}}})");
    auto data = SkeletonData::Parse(doc, "spine", "tiny_SkeletonData");
    data->SetSpriteResolver([](const std::string&) { return nullptr; });
    // Replaces the fixture's data, so Initialize is needed again. The handler is added after it,
    // to the state that will play the clip.
    anim->SetSkeletonData(data);
    anim->Initialize(true);
    int completes = 0;
    anim->State().Complete += [&](TrackEntry&) { ++completes; };
    ASSERT_TRUE(anim->SetAnimation(0, "blink", true));
    Frames(3);
    EXPECT_EQ(completes, 1) << "the count of loops is clamped, so it is raised once";
}

TEST(SkeletonDataTest, DeepNestingIsRefusedWithItsPlace)
{
    // 5000 nested arrays stand where the bone list belongs, far beyond the limit of 128.
    const std::string deep = R"({"bones": )" + std::string(5000, '[') + std::string(5000, ']') + "}";
    try {
        SkeletonData::ParseText(deep, "spine", "deep");
        // Records the failure without leaving the test, so the Validate check below still runs.
        ADD_FAILURE() << "accepted";
    } catch (const SkeletonDataError& e) {
        EXPECT_NE(std::string(e.what()).find("spine:deep: nested deeper than 128 levels"), std::string::npos)
            << e.what();
    }
    // Validate takes a document that is already parsed and reports through its list instead of
    // throwing, so it has to deal with the depth itself.
    EXPECT_FALSE(SkeletonData::Validate(nlohmann::json::parse(deep)).empty());
}

TEST_F(SkeletonFixture, TrackTimeSetByHandHoldsThePose)
{
    auto entry = anim->SetAnimation(0, "swing", false);
    for (int i = 0; i < 5; ++i) {
        // The time is set before every step, and the pose is sampled at 0.5 s, not 0.6 s, which
        // gives 45 of 90 degrees in each round.
        anim->State().GetCurrent(0)->SetTrackTime(0.5f);
        world.Step(kFrame);
        EXPECT_NEAR(ArmRotation(), 45, 1e-3) << "frame " << i;
    }
    // Past the end a non-looping entry holds its last pose, even with a fast clock.
    entry->SetTimeScale(4);
    entry->SetTrackTime(entry->Duration() * 1.0f);
    Frames(3);
    EXPECT_NEAR(ArmRotation(), 90, 1e-3);
    EXPECT_TRUE(entry->IsComplete());
    // The attachment keyed at 0.5 s shows from then on.
    EXPECT_EQ(anim->GetSkeleton()->FindSlot("hand")->attachment->name, "fist");
    // Going back before the key at 0.5 s brings the set-up attachment back. With the clock at 4 a
    // step is worth 0.4 s, so adding it before sampling would reach 0.65 s and show "fist".
    entry->SetTrackTime(0.25f);
    world.Step(kFrame);
    EXPECT_EQ(anim->GetSkeleton()->FindSlot("hand")->attachment->name, "open");
}

TEST_F(SkeletonFixture, TimeScalesAndHiddenSkeletonsPauseWithoutLosingTheirTrack)
{
    auto entry = anim->SetAnimation(0, "swing", false);
    entry->SetTimeScale(2);
    // The entry's 2 and the state's 0.5 cancel out, so four steps of 0.1 s advance the track by
    // 0.4 s.
    anim->State().SetTimeScale(0.5f);
    Frames(4);
    EXPECT_NEAR(entry->TrackTime(), 0.4f, 1e-4);
    go->SetActive(false);
    Frames(5);
    EXPECT_NEAR(entry->TrackTime(), 0.4f, 1e-4);
    // Set while inactive: kept, runs once shown again.
    auto walk = anim->SetAnimation(0, "walk", true);
    go->SetActive(true);
    // The new entry has its own scale of 1 and does not take over the 2 of "swing": 0.1 * 0.5 =
    // 0.05.
    Frames(1);
    EXPECT_EQ(anim->State().GetCurrent(0), walk);
    EXPECT_NEAR(walk->TrackTime(), 0.05f, 1e-4);  // the state still runs at half speed
    // A disabled renderer hides the figure but its animation goes on.
    anim->SetEnabled(false);
    // Disabling the component differs from deactivating its object: two steps still add 2 * 0.1 *
    // 0.5 = 0.1 s.
    Frames(2);
    EXPECT_NEAR(walk->TrackTime(), 0.15f, 1e-4);
    // The component's own clock multiplies in, whenever it is set.
    anim->timeScale = 4;
    // One step now adds 0.1 * 4 * 0.5 = 0.2 s to the 0.15 s already there.
    Frames(1);
    EXPECT_NEAR(walk->TrackTime(), 0.35f, 1e-4);
}

TEST_F(SkeletonFixture, UnknownAnimationLogsOnceAndLeavesTheStateAsItWas)
{
    Log::SetQuiet(true);
    int errors = 0;
    int id =
        Log::AddListener([&](LogType t, const std::string&, const std::string&) { errors += t == LogType::Error; });
    auto entry = anim->SetAnimation(0, "swing", false);
    // Each of the three requests returns null, but one error is logged for them all.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(anim->SetAnimation(0, "paogan_1", false), nullptr);
    Log::RemoveListener(id);
    Log::SetQuiet(false);
    EXPECT_EQ(errors, 1);
    // The failed requests did not replace or clear the entry that was playing.
    EXPECT_EQ(anim->State().GetCurrent(0), entry);
}

TEST_F(SkeletonFixture, DataSwapReinitialisesFlipAndBoneWorldPositions)
{
    anim->SetAnimation(0, "swing", false);
    go->GetTransform()->SetPosition({10, 5, 0});
    go->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    // No step has run yet, so the position follows the object's transform at once, from the set-up
    // pose.
    EXPECT_NEAR(anim->BoneWorldPosition("hand").x, 11, 1e-4);  // root + 0.5 * (1 + 1)
    anim->SetScaleX(-1);
    // Mirrored about the figure's own place: 10 - 0.5 * 2 = 9. The skeleton position below leaves
    // out the object's scale, so it is -2.
    EXPECT_NEAR(anim->BoneWorldPosition("hand").x, 9, 1e-4);
    EXPECT_NEAR(anim->GetSkeleton()->FindBone("hand")->SkeletonPosition().x, -2, 1e-4);
    Frames(5);  // 0.5 s: arm at 45 degrees, mirrored
    const Vector3 hand = anim->BoneWorldPosition("hand");
    // The arm's joint is 1 from the root and the hand lies 1 further along a 45 degree line, so it
    // sits at 1 + 0.70711 across and 0.70711 up. Halved by the scale and mirrored, that gives
    // about (9.146, 5.354).
    EXPECT_NEAR(hand.x, 10 - 0.5f * (1 + 0.70711f), 1e-3);
    EXPECT_NEAR(hand.y, 5 + 0.5f * 0.70711f, 1e-3);

    // New data, re-initialised: the old entry is gone, the pose is the set-up one, the flip is reset.
    anim->SetSkeletonData(TestData("king_SkeletonData"));
    anim->Initialize(true);
    EXPECT_EQ(anim->State().GetCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(anim->ScaleX(), 1);
    EXPECT_NEAR(ArmRotation(), 0, 1e-4);
    // "gold" has a picture for the arm alone, so the hand has to fall back to the default skin.
    ASSERT_TRUE(anim->GetSkeleton()->SetSkin("gold"));
    EXPECT_EQ(anim->GetSkeleton()->FindSlot("arm")->attachment->sprite, "spine:parts/gold_arm");
    EXPECT_EQ(anim->GetSkeleton()->FindSlot("hand")->attachment->sprite, "spine:parts/open");  // from the default skin
    // The skin stays through the set-up pose of every frame; the same flip twice keeps the mirrored bones.
    anim->SetScaleX(-1);
    // The second call sets the same value and must not mirror the bones back.
    anim->SetScaleX(-1);
    Frames(1);
    EXPECT_EQ(anim->GetSkeleton()->FindSlot("arm")->attachment->sprite, "spine:parts/gold_arm");
    EXPECT_NEAR(anim->GetSkeleton()->FindBone("hand")->SkeletonPosition().x, -2, 1e-4);
    ASSERT_TRUE(anim->GetSkeleton()->SetSkin("default"));
    Frames(1);
    EXPECT_EQ(anim->GetSkeleton()->FindSlot("arm")->attachment->sprite, "spine:parts/arm");
}

TEST(SkeletonDataTest, ContentMistakesAreReportedWithTheirPlace)
{
    // Each case breaks the good document in one place and says which issue has to come out of it.
    // A merge patch merges objects but replaces whole arrays, so the patch for "slots" leaves one
    // slot and the patch for "bones" lists all three bones again.
    struct Case {
        const char* patch;  // JSON merge patch over the good document
        // A JSON pointer to the faulty spot. It has to match exactly, while the message only has
        // to contain the text given.
        const char* where;
        const char* message;
    } cases[] = {
        {R"({"slots": [{"name": "arm", "bone": "elbow", "attachment": "arm"}]})", "/slots/0/bone",
         "unknown bone \"elbow\""},
        {R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "hand"}, {"name": "hand", "parent": "arm"}]})",
         "/bones/1/parent", "unknown bone \"hand\""},
        {R"({"skins": {"default": {"leg": {"leg": {"sprite": "spine:parts/leg"}}}}})", "/skins/default/leg",
         "unknown slot \"leg\""},
        {R"({"animations": {"swing": {"bones": {"tail": {"rotate": [{"time": 0, "angle": 1}]}}}}})",
         "/animations/swing/bones/tail", "unknown bone \"tail\""},
        {R"({"animations": {"swing": {"slots": {"wing": {"attachment": [{"time": 0}]}}}}})",
         "/animations/swing/slots/wing", "unknown slot \"wing\""},
        {R"({"animations": {"idle": {}}})", "/animations/idle", "animation \"idle\" is empty"},
        {R"({"animations": {"swing": {"bones": {"arm": {"rotate": []}}}}})", "/animations/swing/bones/arm/rotate",
         "a timeline needs at least one key"},
        {R"({"animations": {"swing": {"bones": {"arm": {"rotate": [{"time": 1}, {"time": 0}]}}}}})",
         "/animations/swing/bones/arm/rotate/1/time", "keys must be in time order"},
        {R"({"animations": {"swing": {"bones": {"arm": {"spin": [{"time": 0}]}}}}})",
         "/animations/swing/bones/arm/spin", "unknown timeline \"spin\""},
        {R"({"animations": {"swing": {"slots": {"hand": {"attachment": [{"time": 0, "name": "glove"}]}}}}})",
         "/animations/swing/slots/hand/attachment/0/name", "no skin has attachment \"glove\""},
        {R"({"animations": {"swing": {"bones": {"arm": {"rotate": [{"time": 0, "curve": "bouncy"}]}}}}})",
         "/animations/swing/bones/arm/rotate/0/curve", "unknown curve \"bouncy\""},
    };
    for (const auto& c : cases) {
        // Parsed afresh for each case, so that one patch cannot leak into the next.
        auto doc = nlohmann::json::parse(kSkeleton);
        doc.merge_patch(nlohmann::json::parse(c.patch));
        auto issues = SkeletonData::Validate(doc);
        bool found = false;
        // The list is searched as a whole, because one patch can raise further issues: with the
        // hand slot gone, its skin entries and timeline point at nothing.
        for (auto& i : issues) found = found || (i.where == c.where && i.message.find(c.message) != std::string::npos);
        EXPECT_TRUE(found) << c.patch << "\n first issue: "
                           << (issues.empty() ? "(none)" : issues[0].where + ": " + issues[0].message);
        // The same mistake has to stop Parse as well, which throws where Validate lists.
        EXPECT_THROW(SkeletonData::Parse(doc, "spine", "bad"), SkeletonDataError);
    }
    EXPECT_TRUE(SkeletonData::Validate(nlohmann::json::parse(kSkeleton)).empty());
    // Sprite references can be checked against what content holds.
    auto issues =
        SkeletonData::Validate(nlohmann::json::parse(kSkeleton), [](const std::string& ref, std::string& why) {
            // The reason is filled in for every reference, but the return value alone decides.
            // Just the fist is turned down, so one issue is expected, at the place where the skin
            // names that sprite.
            why = "no sprite " + ref;
            return ref != "spine:parts/fist";
        });
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].where, "/skins/default/hand/fist/sprite");
}

}  // namespace
