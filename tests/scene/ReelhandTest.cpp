#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "app/GameMgr.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/ResourceManager.h"
#include "game/ObjectPool.h"
#include "model/FishField.h"
#include "model/LevelItem.h"
#include "model/Person.h"
#include "scene/CameraController.h"
#include "scene/Farm.h"
#include "scene/FishingLine.h"
#include "scene/FishingProgress.h"
#include "scene/Reelhand.h"
#include "scene/RoadPoint.h"
#include "tests/support/LogCapture.h"

namespace {

// ---------------------------------------------------------------- trigger windows

struct Frame {
    // One call of the trigger: the state the character is in and how far that state has got, from
    // 0 to 1.
    const char* state;
    double progress;
};
struct TriggerCase {
    const char* name;
    const char* state;
    double start, end;
    std::vector<Frame> frames;
    std::vector<int> firedAt;  // frame indices where the action ran
};

TEST(AniTrigger, FiresOncePerVisitInsideItsWindowOrRightAfterTheState)
{
    const std::vector<TriggerCase> cases = {
        {"inside the window, once for many frames",
         "down",
         0.4,
         1,
         {{"down", 0.1}, {"down", 0.3}, {"down", 0.5}, {"down", 0.8}, {"wait", 0}},
         {2}},
        {"both ends are included", "up", 0.9, 1, {{"up", 0.5}, {"up", 0.9}}, {1}},
        {"a single frame past the window fires when the state ends", "up", 0.1, 0.7, {{"up", 0.95}, {"rest", 0}}, {1}},
        {"a single frame inside the window", "up", 0.9, 1, {{"up", 0.95}, {"rest", 0}}, {0}},
        {"each visit fires again",
         "up",
         0,
         1,
         {{"up", 0.2}, {"rest", 0.5}, {"up", 0.1}, {"up", 0.6}, {"rest", 0}},
         {0, 2}},
        {"a state never visited fires nothing", "up", 0, 1, {{"in", 0.5}, {"down", 0.5}, {"wait", 0.5}}, {}},
        {"a visit that ends before the window still fires once",
         "down",
         0.4,
         1,
         {{"down", 0.1}, {"wait", 0}, {"wait", 0.5}},
         {1}},
    };
    for (const auto& c : cases) {
        std::vector<int> fired;
        int frame = 0;
        // The action captures frame by reference, so what it records is the index of the frame
        // being checked when it runs. That is why the loop below counts with this outer variable.
        AniTrigger trigger(c.state, c.start, c.end, [&] { fired.push_back(frame); });
        for (; frame < static_cast<int>(c.frames.size()); ++frame)
            trigger.Check(c.frames[static_cast<std::size_t>(frame)].state,
                          c.frames[static_cast<std::size_t>(frame)].progress);
        EXPECT_EQ(fired, c.firedAt) << c.name;
    }
}

// ---------------------------------------------------------------- a character in a small world

std::string ReadContent(const std::string& path)
{
    // A file that cannot be opened yields an empty string, not a failure here; the trouble then
    // shows up where the text is parsed.
    std::ifstream in(std::string(POND_SOURCE_ROOT) + "/content/" + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The world of the character tests: one character on a three-point road, bound to personA, with
// personB for the tests that bind it anew. The character is put together by hand, so no bundle has
// to be loaded.
class ReelhandWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterAllComponents();
        world.MakeCurrent();
        // The manager comes first, because AddTemplate and MakeCharacter reach it through
        // ResourceManager::Instance.
        auto* resources = world.CreateGameObject("ResourceManager")->AddComponent<framework::ResourceManager>();
        for (const char* name : {"angler1_SkeletonData", "angler2_SkeletonData", "king_SkeletonData"}) {
            auto data = engine::SkeletonData::ParseText(ReadContent(std::string("spine/") + name + ".skeleton.json"),
                                                        "spine", name);
            // The skeletons are needed for their bones and animations alone, so every picture
            // lookup may answer null.
            data->SetSpriteResolver([](const std::string&) { return nullptr; });
            resources->AddResource("spine", name, data);
        }
        // Stand-ins of the pooled templates: only the parts the character reaches for.
        AddTemplate("prefab", "FishingProgress",
                    R"({"name": "FishingProgress", "components": [{"type": "FishingProgress"}],
                        "children": [{"name": "progress", "components": [{"type": "SpriteRenderer"}]}]})");
        AddTemplate("prefab", "DiaoYu",
                    R"({"name": "DiaoYu", "components": [{"type": "TransformFollower"}],
                        "children": [{"name": "fish", "components": [{"type": "SpriteRenderer"}]}]})");
        AddTemplate("prefab", "ParticalSpeedController",
                    R"({"name": "ParticalSpeedController", "components": [{"type": "ParticalSpeedController"}]})");
        AddTemplate("prefab", "coin_effect",
                    R"({"name": "coin_effect", "components": [{"type": "CoinPopup", "amountText": "amount"}],
                        "children": [{"name": "amount", "components": [{"type": "WorldText"}]}]})");
        // These effects are bare objects with a name; the tests count, find and place them but
        // never look inside.
        for (const char* effect : {"WaterRipples_effect", "spray_effect1", "smoke_for_superman"})
            AddTemplate("effect", effect, std::string(R"({"name": ")") + effect + R"("})");

        engine::GameObject* cameraObject = world.CreateGameObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->GetTransform()->SetPosition({0, 0, -20});

        // A road (0,0) -> (3,0) -> (3,4), fishing towards the upper right.
        engine::GameObject* lineObject = world.CreateGameObject("line");
        // The legs are 3 and 4 units long, 7 in all. The positions expected for a given progress
        // further down are measured along this length.
        for (engine::Vector3 p : {engine::Vector3{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}) {
            engine::GameObject* point = world.CreateGameObject("point", lineObject);
            point->GetTransform()->SetLocalPosition(p);
            points.push_back(point->AddComponent<RoadPoint>());
        }
        points.back()->direction = SeatDirection::RightUp;
        line = lineObject->AddComponent<FishingLine>();
        line->roadPoints = points;
        line->fishingLineInfo = FishingLineInfo::FromRoadPoints(points);

        hand = MakeCharacter();
        Bind(personA);
    }

    void AddTemplate(const std::string& bundle, const std::string& name, const std::string& json)
    {
        framework::ResourceManager::Instance->AddResource(bundle, name,
                                                          engine::ObjectTemplate::ParseText(json, bundle + ":" + name));
    }

    // Builds the hierarchy by name, since the parts are looked up by path, such as
    // "mask/click_speed_up/sdx01". The new character is bound to nobody: the caller sets its line
    // and its person.
    Reelhand* MakeCharacter()
    {
        engine::GameObject* root = world.CreateGameObject("Reelhand");
        engine::GameObject* mask = world.CreateGameObject("mask", root);
        engine::GameObject* person = world.CreateGameObject("person", mask);
        auto* figure = person->AddComponent<engine::SkeletonAnimation>();
        figure->SetSkeletonData(
            framework::ResourceManager::Instance->GetAsset<engine::SkeletonData>("spine", "angler1_SkeletonData"));
        figure->Initialize(true);
        // The normal skin's own scale, which has to come back after the superman skin has changed
        // it.
        person->GetTransform()->SetLocalScale({0.6f, 0.6f, 1});
        for (const char* group : {"upgrade_speed_up", "click_speed_up"})
            world.CreateGameObject("sdx01", world.CreateGameObject(group, mask))
                ->AddComponent<engine::ParticleSystem>();
        world.CreateGameObject("streak_effect", mask);
        world.CreateGameObject("superman_effect_new", mask)->AddComponent<engine::ParticleSystem>();
        auto* r = root->AddComponent<Reelhand>();
        // The component exists before it knows its figure, so this has to happen before the
        // character is bound or the world is stepped.
        r->skeletonAnimation = figure;
        return r;
    }

    // Works on whatever hand points to at the moment; a test that swaps in another character binds
    // that one.
    void Bind(Person& person)
    {
        hand->curLine = line;
        hand->SetCurPerson(&person);
    }

    // Puts the person at a point of a state and runs one frame. Calling it again with the same
    // state continues the visit, while another state ends it and lets the triggers of the old one
    // catch up.
    void Show(Person& person, const std::string& state, double progress, double total = 1)
    {
        person.state = state;
        person.timer.totalTime = total;
        // A wait counts down from its total, the other states from 1. So "wait" at 0.3 of 4 s
        // leaves 2.8, whereas "up" at 0.3 leaves 0.7 whatever the total is.
        person.timer.countDown = total - progress * total;
        if (state != Person::WAIT) person.timer.countDown = 1 - progress;
        world.Step(1.0f / 60);
    }

    engine::SkeletonAnimation& Figure() { return *hand->skeletonAnimation; }
    std::string CurrentAnimation()
    {
        auto current = Figure().State().GetCurrent(0);
        return current ? current->AnimationName() : "";
    }
    float CurrentTrackTime()
    {
        auto current = Figure().State().GetCurrent(0);
        // -1 stands for no animation on the track, which no real time can be mistaken for.
        return current ? current->TrackTime() : -1;
    }
    float CurrentDuration()
    {
        auto current = Figure().State().GetCurrent(0);
        return current ? current->Duration() : -1;
    }
    // Walks the tree from the world's roots with a stack. It does not ask whether an object is
    // active, so a popup parked in the pool is counted as well.
    int ObjectsNamed(const std::string& name)
    {
        int n = 0;
        std::vector<engine::GameObject*> open = world.Roots();
        while (!open.empty()) {
            engine::GameObject* go = open.back();
            open.pop_back();
            if (go->Name() == name) ++n;
            for (auto* child : go->GetChildren()) open.push_back(child);
        }
        return n;
    }

    pondtest::LogCapture logs;
    engine::World world;
    std::vector<RoadPoint*> points;
    FishingLine* line = nullptr;
    Reelhand* hand = nullptr;
    Person personA{nullptr};
    Person personB{nullptr};
};

TEST_F(ReelhandWorld, StateAndProgressGivePlaceFacingAnimationAndTime)
{
    struct Case {
        const char* state;
        double p;
        engine::Vector2 at;
        bool flip;
        const char* animation;
        double timeFraction;  // of the animation's duration; < 0 for a looping walk
    };
    // Walks are measured along the 7 units of road. "in" at 0.5 is 3.5 units: the first leg and
    // 0.5 up the second, (3, 0.5). "out" runs from the far end, so 0.25 is 1.75 back down from y =
    // 4, giving 2.25. "wait" holds the cast on its last frame and "rest" does the same with the
    // reel.
    const std::vector<Case> cases = {
        {"in", 0.5, {3, 0.5f}, false, "walk2", -1},  // walking up the road: back view
        {"in", 0.2, {1.4f, 0}, true, "walk", -1},  // along +x: mirrored
        {"out", 0.25, {3, 2.25f}, false, "walk", -1},  // leaving turns around: front view
        {"down", 0.5, {3, 4}, true, "paogan2_1", 0.5},  // seat direction RightUp
        {"wait", 0.3, {3, 4}, true, "paogan2_1", 1},   {"up", 0.3, {3, 4}, true, "lagan2_1", 0.3},
        {"rest", 0.6, {3, 4}, true, "lagan2_1", 1},
    };
    for (const auto& c : cases) {
        Show(personA, c.state, c.p, 4);
        Show(personA, c.state, c.p, 4);  // the depth follows the previous frame's height
        const engine::Vector3 at = hand->GetTransform()->Position();
        EXPECT_NEAR(at.x, c.at.x, 1e-4) << c.state << " " << c.p;
        EXPECT_NEAR(at.y, c.at.y, 1e-4) << c.state << " " << c.p;
        // The depth is a sixth of the height: at the seat, y = 4 gives z of about 0.67.
        EXPECT_FLOAT_EQ(at.z, c.at.y / -12.0f * -2.0f) << c.state;
        EXPECT_EQ(hand->needFlip, c.flip) << c.state << " " << c.p;
        EXPECT_EQ(Figure().ScaleX(), c.flip ? -1.0f : 1.0f) << c.state;
        EXPECT_EQ(CurrentAnimation(), c.animation) << c.state << " " << c.p;
        if (c.timeFraction >= 0) {
            EXPECT_NEAR(CurrentTrackTime(), CurrentDuration() * c.timeFraction, 1e-4) << c.state;
        }
    }
}

TEST_F(ReelhandWorld, TheSupermanSkinDropsTheSkinSuffixAndWalksHappy)
{
    // Skeleton and name are changed by hand and IsSuperMan is left alone, so neither the smoke nor
    // the delays of a real change come into play.
    Figure().SetSkeletonData(
        framework::ResourceManager::Instance->GetAsset<engine::SkeletonData>("spine", "king_SkeletonData"));
    Figure().Initialize(true);
    Figure().GetGameObject()->SetName("superman");
    Show(personA, "down", 0.5);
    EXPECT_EQ(CurrentAnimation(), "paogan2");
    Show(personA, "up", 0.5);
    EXPECT_EQ(CurrentAnimation(), "lagan2");
    Show(personA, "in", 0.5);
    EXPECT_EQ(CurrentAnimation(), "happy");
}

TEST_F(ReelhandWorld, TapBoxAroundTheFeetExcludesItsBounds)
{
    // The character's position is its feet, the middle of the box's lower edge; the box reaches up
    // from there and to both sides.
    hand->GetTransform()->SetPosition({1, 2, 0});
    struct Case {
        float x, y;
        bool hit;
    };
    // The bounds as the character computes them, in float.
    const float right = 1 + Reelhand::kClickHalfWidth, left = 1 - Reelhand::kClickHalfWidth;
    const float top = 2 + Reelhand::kClickHeight;
    // The last five rows lie on an edge or beyond it. The feet themselves, (1, 2), are on the
    // lower edge and so do not count as a hit.
    const std::vector<Case> cases = {
        {1, 2.1f, true},     {1.21f, 2.5f, true}, {0.79f, 2.85f, true}, {right, 2.5f, false},
        {left, 2.5f, false}, {1, 2, false},       {1, top, false},      {1, 1.9f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(hand->IsClickHere({c.x, c.y, 0}), c.hit) << c.x << ", " << c.y;
}

TEST_F(ReelhandWorld, VisibleWithinAHundredPixelsOfTheScreenAndOnScreenInsideThem)
{
    const float width = static_cast<float>(engine::Camera::Main()->pixelWidth());
    struct Case {
        float screenX;
        bool visible;
    };
    const std::vector<Case> cases = {
        {-100, false}, {-99.5f, true}, {0, true}, {width + 99.5f, true}, {width + 100, false},
    };
    for (const auto& c : cases) {
        // Set directly, without a step, because a frame would work the value out again from the
        // camera.
        hand->inScreenX = c.screenX;
        EXPECT_EQ(hand->Visible(), c.visible) << c.screenX;
    }
    // The road's spot is on screen; moving the camera far away hides the figure and tells the model.
    Show(personA, "wait", 0.5, 4);
    Show(personA, "wait", 0.5, 4);
    EXPECT_TRUE(personA.inScreen);
    EXPECT_TRUE(Figure().GetGameObject()->ActiveSelf());
    // The model counts the character on screen only more than 100 pixels inside either edge.
    engine::Camera* camera = engine::Camera::Main();
    const float spotX = hand->GetTransform()->Position().x;
    // The two limits differ: the model's lies 100 pixels inside the screen, the drawing's 100
    // pixels outside. Half a pixel on either side of the model's limit has to flip inScreen while
    // the figure stays drawn.
    const std::pair<float, bool> edges[] = {
        {99.5f, false}, {100.5f, true}, {width - 100.5f, true}, {width - 99.5f, false}};
    for (auto [screenX, inside] : edges) {
        // The camera goes back to the middle first, so that worldX is the world position of the
        // wanted screen column as seen from x = 0. Moving the camera by spotX - worldX then brings
        // the spot into that column.
        camera->GetTransform()->SetPosition({0, 0, -20});
        const float worldX = camera->ScreenToWorldPoint({screenX, 0, 0}).x;
        camera->GetTransform()->SetPosition({spotX - worldX, 0, -20});
        Show(personA, "wait", 0.5, 4);
        // Confirms the placement to 0.1 pixel, finer than the half pixel the rows keep from the
        // limit.
        ASSERT_NEAR(hand->inScreenX, screenX, 0.1f);
        EXPECT_EQ(personA.inScreen, inside) << screenX;
        EXPECT_TRUE(Figure().GetGameObject()->ActiveSelf()) << "drawn within 100 pixels beyond the edges";
    }
    camera->GetTransform()->SetPosition({40, 0, -20});
    Show(personA, "wait", 0.6, 4);
    EXPECT_FALSE(personA.inScreen);
    EXPECT_FALSE(Figure().GetGameObject()->ActiveSelf());
    EXPECT_LT(hand->inScreenX, -100);
}

TEST_F(ReelhandWorld, WaitingBarFillsForANormalWaitAndNeverDividesByZero)
{
    struct Case {
        bool superman;
        double p;
        double total;
        bool shown;
    };
    // The bar is gone from 0.99 on and never shows for a superman. In the last row countdown and
    // total are both 0, so a plain division would give NaN; the bar has to stay hidden with a
    // usable number.
    const std::vector<Case> cases = {
        {false, 0.5, 4, true}, {false, 0.98, 4, true}, {false, 0.99, 4, false},
        {true, 0.5, 4, false}, {false, 0, 0, false},
    };
    for (const auto& c : cases) {
        // The whole test takes six frames, 0.1 s, so the delayed smoke and skin of this change
        // never get their turn.
        personA.IsSuperMan(c.superman);
        Show(personA, "wait", c.p, c.total);
        ASSERT_TRUE(hand->fishingProgress);
        EXPECT_EQ(hand->fishingProgress->GetGameObject()->ActiveSelf(), c.shown) << c.p << " " << c.total;
        EXPECT_FALSE(std::isnan(hand->fishingProgress->currentProgress));
        if (c.shown) {
            EXPECT_NEAR(hand->fishingProgress->material->GetFloat("_Progress"), c.p, 1e-5);
        }
    }
    // Leaving the wait has to hide the bar too, not just reaching its end.
    Show(personA, "up", 0.2);
    EXPECT_FALSE(hand->fishingProgress->GetGameObject()->ActiveSelf());
}

TEST_F(ReelhandWorld, ACatchHangsFromTheRodTipAndGoesAwayWithItsCoin)
{
    FishLevel fish;
    fish.icon = "Gold-Fish";
    fish.price = 3.5;
    personA.curFish = &fish;
    Show(personA, "down", 0.5);
    ASSERT_TRUE(hand->waveGo);
    EXPECT_EQ(hand->waveGo->Name(), "Wave");
    // At 0.3 the ripple of the cast has been put away and the catch is on the rod; its details are
    // copied into fishInfo, which the coin uses later.
    Show(personA, "up", 0.3);
    EXPECT_FALSE(hand->waveGo);
    ASSERT_TRUE(hand->catchOfFish);
    EXPECT_EQ(hand->catchOfFish->Name(), "CatchOfFish");
    EXPECT_EQ(hand->fishInfo.icon, "Gold-Fish");
    EXPECT_EQ(hand->fishInfo.price, 3.5);
    // 0.95 lies past both points: the catch goes back to the pool and the coin appears in the same
    // frame.
    Show(personA, "up", 0.95);
    EXPECT_FALSE(hand->catchOfFish);
    EXPECT_EQ(ObjectPool::Instance()->Count("CatchOfFish"), 1u);
    EXPECT_EQ(ObjectsNamed("coin_effect"), 1);
    // 70 frames are about 1.17 s, enough for the coin's 0.9 s to run out. The pool counts by its
    // own names, so the "coin_effect" object is found there as "CoinPopup".
    for (int i = 0; i < 70; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(ObjectPool::Instance()->Count("CoinPopup"), 1u);
    EXPECT_EQ(ObjectPool::Instance()->Count("Spray"), 1u);
}

// The popup shows the rounded price times the farm's multiplier, times the buffs' product from 2 on.
TEST_F(ReelhandWorld, CoinPopupShowsTheCatchsValue)
{
    struct Case {
        double price, addition;
        int buffAddition;
        const char* text;
    };
    // Halves go to the even number: 2.5 gives 2 and 3.5 gives 4. The buff multiplies after the
    // rounding, so 3.5 with 3 gives 12, and 10 times 1.25 is 12.5, cut to 12 and doubled to 24,
    // not 25. A buff value of 0 leaves the amount alone.
    const std::vector<Case> cases = {
        {2.5, 1, 1, "+2"}, {3.5, 1, 1, "+4"}, {3.5, 1, 3, "+12"}, {3.5, 1, 0, "+4"}, {10, 1.25, 2, "+24"},
    };
    for (const auto& c : cases) {
        hand->fishInfo = FishInfo{false, "Gold-Fish", c.price, c.addition, c.buffAddition};
        hand->ShowCoin();
        world.Step(1.0f / 60);
        engine::WorldText* amount = world.FindObjectOfType<engine::WorldText>();
        ASSERT_NE(amount, nullptr) << c.text;
        EXPECT_EQ(amount->text, c.text);
        for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);  // parked again after 0.9 s
    }
    EXPECT_EQ(ObjectsNamed("coin_effect"), 1) << "one popup, re-used from the pool";
    hand->fishInfo.isTicket = true;
    hand->ShowCoin();
    // The count stays at 1 because the parked popup was not taken out of the pool.
    EXPECT_EQ(ObjectPool::Instance()->Count("CoinPopup"), 1u) << "a ticket shows no coin";
}

// A character parked mid-reel and bound to another person shows nothing of the old catch.
TEST_F(ReelhandWorld, APooledCharacterPlaysNoOldCatchForItsNextPerson)
{
    // Null stands for the ordinary fish made inside the loop; the second round repeats everything
    // with a ticket, which pays in another way.
    const std::vector<const FishLevel*> catches = {nullptr, &FishLevel::Ticket()};
    for (const FishLevel* caught : catches) {
        FishLevel fish;
        fish.icon = "Blue-Gill";
        fish.price = 12;
        personA.curFish = caught ? caught : &fish;
        Show(personA, "down", 0.8);
        Show(personA, "up", 0.3);  // the catch is on the rod, its coin still to come
        ASSERT_TRUE(hand->catchOfFish);
        const int coinsBefore = ObjectsNamed("coin_effect");
        const int ticketLogs = logs.Count("出鱼票且飞");

        Reelhand* other = MakeCharacter();  // takes the person's superman slot over
        other->curLine = line;
        other->SetCurPerson(&personA);
        // The person has a single slot for the superman callback. A character that unloads may
        // clear it only while it still owns it, or the new owner would miss the change.
        hand->OnUnload();
        EXPECT_TRUE(personA.onSuperManChange) << "kept for the character that took it over";
        other->OnUnload();
        EXPECT_FALSE(personA.onSuperManChange);
        Bind(personB);
        // Two frames in a new state are what a trigger left over from the interrupted "up" would
        // need to catch up, and it would then pay personA's catch on personB's walk.
        Show(personB, "in", 0.1);
        Show(personB, "in", 0.2);

        EXPECT_FALSE(hand->catchOfFish);
        EXPECT_FALSE(hand->waveGo);
        EXPECT_EQ(hand->fishInfo.price, 0);
        EXPECT_EQ(ObjectsNamed("coin_effect"), coinsBefore);
        EXPECT_EQ(logs.Count("出鱼票且飞"), ticketLogs);
        hand->OnUnload();
        // Back to personA, so the second round starts from the same binding as the first.
        Bind(personA);
    }
}

TEST_F(ReelhandWorld, SupermanChangeSkinsOnlyTheBoundPersonAndItsSmokeGoesBack)
{
    Show(personA, "wait", 0.5, 4);
    personA.IsSuperMan(true);
    // One second, past both the smoke at 0.5 s and the skin at 0.7 s.
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(Figure().GetGameObject()->Name(), "superman");
    EXPECT_EQ(ObjectsNamed("SmokeForSuperman"), 1);
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(ObjectPool::Instance()->Count("SmokeForSuperman"), 1u);  // parked, not piling up on the character

    // Re-bound within the delay: the timers find another person and do nothing.
    Reelhand* other = MakeCharacter();
    // Bind and Figure work on hand, so the fresh character takes its place; the old one stays in
    // the world with personA.
    std::swap(hand, other);
    Bind(personB);
    personB.IsSuperMan(true);
    // 0.3 s is before either delay, so both timers are still running when the character changes
    // its person.
    world.Step(0.3f);
    hand->OnUnload();
    hand->curLine = line;
    // personA is a superman already, yet binding alone does not change the skin. The name "person"
    // at the end therefore shows that the timers started for personB were dropped.
    hand->SetCurPerson(&personA);
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(Figure().GetGameObject()->Name(), "person");
}

TEST_F(ReelhandWorld, SpeedUpTurnsOnTheClickParticlesAndTheStreakAndScalesTheTrack)
{
    GameMgr::Instance()->speedUp(2);
    Show(personA, "in", 0.5);
    engine::GameObject* click = hand->GetGameObject()->Find("mask/click_speed_up/sdx01");
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(click->ActiveSelf());
    EXPECT_TRUE(hand->StreakEffect->ActiveSelf());
    // The figure's track runs at the game's speed, so the walk cycle keeps up with the faster
    // character.
    EXPECT_EQ(Figure().State().GetCurrent(0)->TimeScale(), 2);
    GameMgr::Instance()->speedUp(1);
    Show(personA, "in", 0.6);
    EXPECT_FALSE(click->ActiveSelf());
    EXPECT_FALSE(hand->StreakEffect->ActiveSelf());
}

TEST_F(ReelhandWorld, AnAvatarWithoutASkeletonFallsBackWithOneLogLine)
{
    engine::GameObject* farmObject = world.CreateGameObject("FishFarm1");
    auto* farm = farmObject->AddComponent<FishFarm1>();
    FishField field;
    field.avatars = {"nobody"};
    farm->field = &field;
    line->ownFarm = farm;
    // The skin is chosen on an idle visit. The walk in between makes the second idle a new visit,
    // which must not log the missing avatar again.
    Show(personA, "idle", 0.5);
    Show(personA, "in", 0.1);
    Show(personA, "idle", 0.5);
    EXPECT_EQ(Figure().GetGameObject()->Name(), "person");
    EXPECT_EQ(Figure().skeletonData->Name(), "angler1_SkeletonData");
    EXPECT_EQ(logs.Count("avatar \"nobody\" has no skeleton"), 1);
    // The farm lives in the fixture's world and outlasts the local field, so it has to let go of
    // the pointer before the field is destroyed.
    farm->field = nullptr;
}

// Each effect of the cast and the reel at its point of the state's progress.
TEST_F(ReelhandWorld, TheRippleTheCatchAndTheCoinComeAtTheirPointsOfTheCastAndTheReel)
{
    FishLevel fish;
    fish.icon = "Gold-Fish";
    fish.price = 5;
    personA.curFish = &fish;
    struct Step {
        const char* state;
        double progress;
        bool ripple, caught;
        int coins;  // popups made so far
    };
    // The rows run in order through a single visit and sit just beside each point: the ripple from
    // 0.4 of the cast until the reel begins, the catch from 0.1 to 0.7 of the reel, the coin from
    // 0.9. The coin count never drops, since "rest" must not add a second one.
    const Step steps[] = {
        {"down", 0.39, false, false, 0}, {"down", 0.41, true, false, 0}, {"wait", 0.5, true, false, 0},
        {"up", 0.05, false, false, 0},   {"up", 0.11, false, true, 0},   {"up", 0.69, false, true, 0},
        {"up", 0.71, false, false, 0},   {"up", 0.89, false, false, 0},  {"up", 0.91, false, false, 1},
        {"rest", 0.5, false, false, 1},
    };
    for (const Step& s : steps) {
        // Comparing with a std::string compares the text; two char pointers would compare
        // addresses.
        Show(personA, s.state, s.progress, s.state == std::string("wait") ? 4 : 1);
        EXPECT_EQ(static_cast<bool>(hand->waveGo), s.ripple) << s.state << " " << s.progress;
        EXPECT_EQ(static_cast<bool>(hand->catchOfFish), s.caught) << s.state << " " << s.progress;
        EXPECT_EQ(ObjectsNamed("coin_effect"), s.coins) << s.state << " " << s.progress;
    }
}

// The catch leaves the character and hangs on the rod's tip bone of the facing, mirrored with the figure.
TEST_F(ReelhandWorld, TheCatchHangsDetachedOnTheRodTipOfItsFacingMirroredWithTheFigure)
{
    FishLevel fish;
    fish.icon = "Gold-Fish";
    personA.curFish = &fish;
    struct Case {
        SeatDirection direction;
        const char* bone;
        const char* other;
        float scaleX;
    };
    // Up or down picks the bone, left or right picks the mirroring, so the four directions cover
    // each combination once.
    const Case cases[] = {
        {SeatDirection::RightUp, "bone38", "bone22", -1},
        {SeatDirection::LeftDown, "bone22", "bone38", 1},
        {SeatDirection::LeftUp, "bone38", "bone22", 1},
        {SeatDirection::RightDown, "bone22", "bone38", -1},
    };
    for (const Case& c : cases) {
        // The character reads the direction from the road point as it goes, so changing it here
        // works without building the line again.
        points.back()->direction = c.direction;
        // Ends the previous row's reel. The old catch is released and the next "up" counts as a
        // new visit that hangs a new one.
        Show(personA, "rest", 0.5);
        Show(personA, "up", 0.2);
        Show(personA, "up", 0.3);
        Show(personA, "up", 0.3);  // the pose held: the catch has caught up with the tip
        ASSERT_TRUE(hand->catchOfFish) << c.bone;
        engine::GameObject* caught = hand->catchOfFish.Get();
        EXPECT_EQ(caught->Parent(), nullptr) << "detached from the character";
        const engine::Vector3 at = caught->GetTransform()->Position();
        const engine::Vector3 tip = Figure().BoneWorldPosition(c.bone);
        // If both bones were in nearly the same place, the next check would pass with the wrong
        // one; the gap has to be 50 times its tolerance.
        ASSERT_GT((tip - Figure().BoneWorldPosition(c.other)).Magnitude(), 5e-3f) << "the two tips differ";
        // Height and side position are compared, the depth is not.
        EXPECT_LT((engine::Vector2{at.x, at.y} - engine::Vector2{tip.x, tip.y}).Magnitude(), 1e-4f) << c.bone;
        EXPECT_EQ(caught->GetTransform()->LocalScale().x, c.scaleX) << c.bone;
    }
}

// A superman change puffs smoke over the character after 0.5 s, moving the camera to it, and changes the skin
// after 0.7 s; the next idle visit brings a normal skin back at its own scale.
TEST_F(ReelhandWorld, SupermanSmokeAndSkinComeAfterTheirDelaysAndTheCameraGoesToTheCharacter)
{
    CameraController* camera = CameraController::Instance();
    ASSERT_NE(camera, nullptr);
    // Limits this wide keep the camera from being stopped before it reaches the character.
    camera->Min = {-100, 0};
    camera->Max = {100, 0};
    hand->GetTransform()->SetPosition({5, 2, 0});
    Show(personA, "wait", 0.5, 4);
    // Read after the step, because a waiting character is put back at the end of the road, x = 3,
    // whatever position was set before.
    const float x = hand->GetTransform()->Position().x;
    ASSERT_GT(std::abs(x), 1) << "the camera has somewhere to go";
    personA.IsSuperMan(true);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
    };
    // The four checks fall 0.05 s before and after each delay: 0.45 and 0.55 s around the smoke,
    // 0.65 and 0.75 s around the skin.
    frames(27);  // 0.45 s
    EXPECT_EQ(ObjectsNamed("SmokeForSuperman"), 0);
    EXPECT_NEAR(camera->GetTransform()->Position().x, 0, 1e-4);
    frames(6);  // 0.55 s
    ASSERT_EQ(ObjectsNamed("SmokeForSuperman"), 1);
    engine::GameObject* smoke = hand->GetGameObject()->FindChild("SmokeForSuperman");
    ASSERT_NE(smoke, nullptr) << "the smoke sits on the character";
    EXPECT_EQ(smoke->GetTransform()->LocalPosition(), (engine::Vector3{0, 0.5f, 0}));
    EXPECT_EQ(smoke->GetTransform()->LocalScale(), (engine::Vector3{2, 2, 2}));
    // The camera is already there at 0.55 s, so it goes to the character along with the smoke and
    // not with the skin.
    EXPECT_NEAR(camera->GetTransform()->Position().x, x, 1e-3);
    frames(6);  // 0.65 s
    EXPECT_EQ(Figure().GetGameObject()->Name(), "person");
    frames(6);  // 0.75 s
    EXPECT_EQ(Figure().GetGameObject()->Name(), "superman");
    EXPECT_EQ(Figure().skeletonData->Name(), "king_SkeletonData");
    EXPECT_EQ(Figure().GetTransform()->LocalScale(), (engine::Vector3{0.8f, 0.8f, 1}));
    personA.IsSuperMan(false);
    // Walking out first makes the idle that follows a new visit, and that is when the normal skin
    // is put on again.
    Show(personA, "out", 0.5);
    Show(personA, "idle", 0.5);
    EXPECT_EQ(Figure().GetGameObject()->Name(), "person");
    EXPECT_EQ(Figure().GetTransform()->LocalScale(), (engine::Vector3{0.6f, 0.6f, 1}));
}

}  // namespace
