/*
 * Checks the real character skeletons against what the fishing character asks of them, first as
 * data and then in motion. The skeletons are loaded once and shared, while each test that animates
 * builds a World of its own, sets up its components and calls Step before it reads bone positions
 * or pixels. The drawing test puts one skeleton both in the world and on a canvas and samples
 * single pixels of a headless backend.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "ContentCharacters.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

struct CharacterFixture : ::testing::Test {
    // Loaded at the first call and kept for the whole process. Tests get a reference to the same
    // skeletons, so none of them may change the data. The lambda uses EXPECT because ASSERT cannot
    // return from a function that has a result.
    static animtest::ContentCharacters& Characters()
    {
        static animtest::ContentCharacters c = [] {
            std::string error;
            auto loaded = animtest::ContentCharacters::Load(POND_CONTENT_DIR, &error);
            EXPECT_TRUE(loaded.atlas) << error;
            return loaded;
        }();
        return c;
    }
};

TEST_F(CharacterFixture, EverySkinHasTheAnimationsAndRodBonesTheFishingCharacterUses)
{
    auto& skeletons = Characters().skeletons;
    // The loop below only sees what was loaded, so an empty set would pass it; these two must
    // exist, and the later tests fetch them with at().
    ASSERT_TRUE(skeletons.count("king_SkeletonData"));
    ASSERT_TRUE(skeletons.count("angler1_SkeletonData"));
    // The king's casting and pulling names lack the "_1" ending of the other figures, and no walk
    // is asked of him.
    const std::vector<std::string> king = {"happy", "happy2", "paogan", "paogan2", "lagan", "lagan2"};
    const std::vector<std::string> person = {"happy",    "happy2",    "walk",    "walk2",
                                             "paogan_1", "paogan2_1", "lagan_1", "lagan2_1"};
    for (auto& [name, data] : skeletons) {
        // The bundle also holds skeletons that are no fishing characters (the fish shadows).
        if (name != "king_SkeletonData" && name.rfind("angler", 0) != 0) continue;
        for (const auto& a : name == "king_SkeletonData" ? king : person)
            EXPECT_TRUE(data->FindAnimation(a)) << name << " lacks " << a;
        // FindBone gives an index, so 0 is a valid bone and a negative value means there is none.
        // The next test follows bone22 as the rod's tip.
        EXPECT_GE(data->FindBone("bone22"), 0) << name;
        EXPECT_GE(data->FindBone("bone38"), 0) << name;
        for (auto& skin : data->skins)
            for (auto& [slot, attachments] : skin.attachments)
                for (auto& [n, a] : attachments) EXPECT_TRUE(data->SpriteOf(a)) << name << " " << a.sprite;
    }
}

TEST_F(CharacterFixture, CastingAndPullingHoldTheirLastPoseAndTheRodTipMoves)
{
    World world;
    GameObject* go = world.CreateGameObject("person");
    auto* anim = go->AddComponent<SkeletonAnimation>();
    anim->SetSkeletonData(Characters().skeletons.at("angler1_SkeletonData"));
    anim->Initialize(true);
    // The fishing character's use: the track time follows the state's progress, and "wait" holds it at the end.
    auto entry = anim->SetAnimation(0, "paogan_1", false);
    std::set<int> tipXs;
    // Eleven samples from the start to the very end of the cast, with the time set before each
    // step and the bone read after it.
    for (int i = 0; i <= 10; ++i) {
        anim->State().GetCurrent(0)->SetTrackTime(entry->Duration() * (i / 10.0f));
        world.Step(1.0f / 60);
        // Positions count as different by hundredths of a unit: -1.234 becomes -123. A rod that
        // stood still would leave a single entry in the set.
        tipXs.insert(static_cast<int>(anim->BoneWorldPosition("bone22").x * 100));
    }
    EXPECT_GT(tipXs.size(), 5u);  // the rod swings
    const Vector3 end = anim->BoneWorldPosition("bone22");
    EXPECT_LT(end.x, -0.5f);  // out over the water on the figure's left
    // Half a second with the time pinned to the end: the tip may not drift from the pose kept in
    // `end`.
    for (int i = 0; i < 30; ++i) {
        anim->State().GetCurrent(0)->SetTrackTime(entry->Duration());
        world.Step(1.0f / 60);
    }
    EXPECT_NEAR(anim->BoneWorldPosition("bone22").x, end.x, 1e-5);
    // Mirrored for the right-hand seats.
    anim->SetScaleX(-1);
    world.Step(1.0f / 60);
    // A change of sign is enough because the figure was never moved from x = 0: a tip at -1.2 has
    // to appear at 1.2.
    EXPECT_NEAR(anim->BoneWorldPosition("bone22").x, -end.x, 1e-4);
}

TEST_F(CharacterFixture, TheKingIsDrawnInTheWorldAndOnACanvas)
{
    BackendSettings s;
    s.width = Screen::width;
    s.height = Screen::height;
    std::string err;
    auto backend = HeadlessBackend::Create(s, &err);
    ASSERT_TRUE(backend) << err;
    World world;
    // Declared after the backend and the world it works with, so it is destroyed before them.
    UISystem ui(world, backend.get());
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 0, -20});
    auto* camera = cam->AddComponent<Camera>();
    // Opaque black reads back as 0x000000FF, so a sampled pixel with another value was drawn by a
    // figure.
    camera->backgroundColor = Color(0, 0, 0, 1);
    GameObject* king = world.CreateGameObject("superman");
    king->GetTransform()->SetPosition({-3, 0, 0});
    auto* anim = king->AddComponent<SkeletonAnimation>();
    anim->SetSkeletonData(Characters().skeletons.at("king_SkeletonData"));
    // The world figure has its animation named before Initialize; the canvas figure below gets it
    // through SetAnimation afterwards.
    anim->animationName = "happy";
    anim->Initialize(true);

    GameObject* canvas = world.CreateGameObject("MainUI");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* spine = world.CreateGameObject("OnlRewardSpine", canvas);
    spine->AddComponent<RectTransform>()->SetAnchoredPosition({300, -400});
    auto* graphic = spine->AddComponent<SkeletonGraphic>();
    graphic->SetSkeletonData(Characters().skeletons.at("king_SkeletonData"));
    graphic->Initialize(true);
    graphic->SetAnimation(0, "happy", true);
    world.Step(1.0f / 60);

    const float ppu = camera->PixelsPerUnit();
    // The torso sits about 0.8 units above the feet in the world; the canvas copy 80 pixels above its origin.
    EXPECT_NE(backend->ReadLogicalPixel(540 - 3 * ppu, 960 + 0.8f * ppu), 0x000000FFu);
    // Two units above the feet lies over the king's head and must still be background, so the
    // figure has not simply filled the area. With 90 pixels to a unit this is the pixel (270,
    // 1140).
    EXPECT_EQ(backend->ReadLogicalPixel(540 - 3 * ppu, 960 + 2.0f * ppu), 0x000000FFu);
    // The canvas position counts from the screen's centre (540, 960): 300 to the right and 400
    // down, then 80 up to the torso, gives (840, 640).
    EXPECT_NE(backend->ReadLogicalPixel(540 + 300, 960 - 400 + 80), 0x000000FFu);
}

}  // namespace
