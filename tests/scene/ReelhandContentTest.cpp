/*
 * Runs characters from the "prefab" bundle on a hand-made road and checks that they show the state
 * of the model's persons. The fixture ties one character to each person of the first seat. The
 * first test lets the model run by itself, ticking it before the world in each frame, and compares
 * place, animation and catch with the person's state. The two other tests never tick the model:
 * they write the fish, state and countdown into a person, step the world and read the character
 * back.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/TemplateDecoder.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/BundleAssetResolver.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "framework/AssetBundleHelper.h"
#include "framework/AssetBundleLoader.h"
#include "framework/ResourceManager.h"
#include "framework/UI.h"
#include "framework/UIManager.h"
#include "game/GameAssets.h"
#include "game/ObjectPool.h"
#include "model/Buff.h"
#include "model/FishField.h"
#include "model/FishRunner.h"
#include "model/LevelItem.h"
#include "model/LocalData.h"
#include "model/Person.h"
#include "model/UserData.h"
#include "scene/Farm.h"
#include "scene/FishingLine.h"
#include "scene/Reelhand.h"
#include "scene/RoadPoint.h"
#include "screens/MainUI.h"
#include "tests/scene/PackedFarmTest.h"

namespace {

// The packed bundles of this build, the real configuration, and one farm line walked by the first seat's persons.
class ReelhandContent : public scenetest::PackedFarmTest {
protected:
    void SetUp() override
    {
        // No seed is passed, so the random waits are not pinned down here; the walking test
        // therefore looks for states instead of counting on exact frames.
        LoadContent({"prefab"});
        // A failed ASSERT inside LoadContent returns from that method alone, so set-up has to stop
        // here by itself before it touches the runner.
        if (HasFatalFailure()) return;

        AddMainCamera();

        field = runner->fields.At(0);
        ASSERT_NE(field, nullptr);
        farm = world.CreateGameObject("FishFarm1")->AddComponent<FishFarm1>();
        farm->field = field;

        // From the farm's lower edge up to a spot that looks at the water on the upper left.
        engine::GameObject* lineObject = world.CreateGameObject("line", farm->GetGameObject());
        std::vector<RoadPoint*> points;
        // Two legs of 3 units each: left along the lower edge, then up. The seat below is given
        // this line's Distance, so model and road agree on the length.
        for (engine::Vector3 p : {engine::Vector3{4, -6, 0}, {1, -6, 0}, {1, -3, 0}}) {
            engine::GameObject* point = world.CreateGameObject("point", lineObject);
            point->GetTransform()->SetLocalPosition(p);
            points.push_back(point->AddComponent<RoadPoint>());
        }
        points.back()->direction = SeatDirection::LeftUp;
        line = lineObject->AddComponent<FishingLine>();
        line->roadPoints = points;
        line->fishingLineInfo = FishingLineInfo::FromRoadPoints(points);
        line->ownFarm = farm;

        seat = field->seats.At(0);
        seat->distance = line->fishingLineInfo.Distance;
        field->fishNum = 100;
        for (auto& person : seat->persons) {
            Reelhand* hand = GameAssets::Instantiate("prefab", "Reelhand")->GetComponent<Reelhand>();
            // A fatal failure in SetUp keeps the test body from running, so the tests may use the
            // entries of hands without a null check.
            ASSERT_NE(hand, nullptr);
            hand->curLine = line;
            hand->SetCurPerson(person.get());
            hand->SetSortLayer(2);
            hands[person.get()] = hand;
        }
    }

    void Frame(float dt)
    {
        // The model moves first, so the characters react in the same frame to the state that the
        // checks read afterwards.
        runner->Tick(dt, 1);
        world.Step(dt);
    }

    FishField* field = nullptr;
    Farm* farm = nullptr;
    FishingLine* line = nullptr;
    FieldSeat* seat = nullptr;
    std::map<Person*, Reelhand*> hands;
};

TEST_F(ReelhandContent, ASeatsPersonsWalkFishAndLeaveAndTheirCharactersFollow)
{
    // Per person: the states seen, the animations each state showed, and whether a catch hung on the rod.
    std::map<Person*, std::vector<std::string>> states;
    std::map<std::string, std::set<std::string>> animations;
    int framesWithCatch = 0;
    int framesAtSeat = 0;
    bool leftAgain = false;
    const float dt = 1.0f / 30;
    // At most 3600 frames of 1/30 s, which is two minutes of game time; the loop ends early once
    // one person has made the whole round.
    for (int frame = 0; frame < 30 * 120 && !leftAgain; ++frame) {
        Frame(dt);
        for (auto& [person, hand] : hands) {
            auto& seen = states[person];
            // A state is noted when it differs from the last one, so a long wait is one entry and
            // the length of the list counts changes, not frames.
            if (seen.empty() || seen.back() != person->state) seen.push_back(person->state);
            const auto current = hand->skeletonAnimation->State().GetCurrent(0);
            if (current) animations[person->state].insert(current->AnimationName());
            const engine::Vector3 at = hand->GetTransform()->Position();
            // For a walk the progress is 1 - countDown, so this is the first hundredth of the way:
            // at most 0.06 of 6 units from x = 4, well within the 0.2 allowed.
            if (person->state == Person::IN && person->timer.countDown > 0.99) {
                EXPECT_NEAR(at.x, 4, 0.2) << "starts at the road's first point";
            }
            // While casting and waiting the character has to stand exactly on the last road point,
            // (1, -3).
            if (person->state == Person::WAIT || person->state == Person::DOWN) {
                ++framesAtSeat;
                EXPECT_NEAR(at.x, 1, 1e-3);
                EXPECT_NEAR(at.y, -3, 1e-3);
            }
            if (hand->catchOfFish) {
                ++framesWithCatch;
                EXPECT_EQ(person->state, Person::UP);
            }
            // More than two entries are needed so that an idle state at the very start does not
            // pass for a finished visit.
            if (person->state == Person::IDLE && seen.size() > 2) leftAgain = true;
        }
    }
    ASSERT_TRUE(leftAgain) << "a person walked in, fished and walked out within two minutes";
    EXPECT_GT(framesAtSeat, 0);
    EXPECT_GT(framesWithCatch, 0);
    // Walking left, then up the road (the back view); casting and reeling towards the upper left.
    EXPECT_EQ(animations[Person::IN], (std::set<std::string>{"walk", "walk2"}));
    // Comparing whole sets also fails on a stray second animation, or on a state that was never
    // visited, whose set is empty.
    EXPECT_EQ(animations[Person::DOWN], std::set<std::string>{"paogan2_1"});
    EXPECT_EQ(animations[Person::UP], std::set<std::string>{"lagan2_1"});
    EXPECT_TRUE(animations[Person::OUT].count("walk")) << "walking back turns the figure round";
    for (auto& [person, hand] : hands) EXPECT_EQ(hand->skeletonAnimation->GetGameObject()->Name(), "person");
    // Every picture and skeleton the character reached for is in the packed content.
    EXPECT_EQ(logs.Count("not found asset"), 0) << logs.All();
    EXPECT_EQ(logs.Count("no picture"), 0) << logs.All();
}

// The catch hangs as its kind's picture, as the dollar fish for a ticket, and as the gold fish while the gold-fish
// buff runs; with the main screen closed a released ticket gives nothing.
TEST_F(ReelhandContent, ACatchShowsItsPictureAndAClosedMainScreenTakesNoTicket)
{
    Person& person = *seat->persons[0];
    Reelhand* hand = hands[&person];
    // Call it only while a catch hangs, since it reads through catchOfFish; a missing picture
    // comes back as "none" and fails the comparison with a readable name.
    auto spriteOfCatch = [&] {
        auto* fish = hand->catchOfFish->Find("fish")->GetComponent<engine::SpriteRenderer>();
        return fish->sprite ? fish->sprite->Name() : std::string("none");
    };
    auto reel = [&](const FishLevel* fish) {
        person.curFish = fish;
        person.state = Person::UP;
        person.timer.countDown = 0.7;  // progress 0.3: recorded and hung on the rod
        world.Step(1.0f / 30);
    };
    const FishLevel* kind = field->fishTypes.At(0)->levels.At(0);
    const int tickets = runner->userData->Ticket();
    struct Case {
        const FishLevel* fish;
        bool rainbow;
        std::string sprite;
        const char* object;
    };
    // Fish and buff act on different things: the fish decides the object's name, the buff
    // overrides the picture. A ticket under the buff is still a "Ticket" but looks like the gold
    // fish.
    const std::vector<Case> cases = {
        {kind, false, "small-" + kind->icon, "CatchOfFish"},
        {&FishLevel::Ticket(), false, "small-Dory-Dollar", "Ticket"},
        {kind, true, "small-gold-fish", "CatchOfFish"},
        {&FishLevel::Ticket(), true, "small-gold-fish", "Ticket"},
    };
    for (const auto& c : cases) {
        runner->buffs->rainbow->state = c.rainbow ? Buff::BuffActive : Buff::BuffHide;
        reel(c.fish);
        ASSERT_TRUE(hand->catchOfFish) << c.sprite;
        EXPECT_EQ(hand->catchOfFish->Name(), c.object);
        EXPECT_EQ(spriteOfCatch(), c.sprite);
        person.state = Person::REST;  // leaving "up" releases it
        world.Step(1.0f / 30);
        EXPECT_FALSE(hand->catchOfFish);
    }
    // Two seconds, longer than a ticket's 1.2 s flight, so a payment that was merely late would
    // show up in the count below.
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 30);
    // One line for each of the two ticket rows; ordinary fish add none.
    EXPECT_EQ(logs.Count("出鱼票且飞"), 2);
    EXPECT_EQ(runner->userData->Ticket(), tickets);
}

// With the main screen open, a released ticket flies to it and adds exactly one ticket 1.2 s later.
TEST_F(ReelhandContent, ACaughtTicketFliesToTheMainScreenAndAddsOneTicketLater)
{
    framework::UIManager* screens = OpenMainScreen();
    // OpenMainScreen reports a screen that did not open but still returns, so the pointer is
    // checked again before use.
    auto* main = dynamic_cast<MainUI*>(screens->GetUI("MainUI"));
    ASSERT_NE(main, nullptr);

    Person& person = *seat->persons[0];
    Reelhand* hand = hands[&person];
    person.curFish = &FishLevel::Ticket();
    person.state = Person::UP;
    person.timer.countDown = 0.7;
    world.Step(1.0f / 30);
    ASSERT_TRUE(hand->catchOfFish);
    person.timer.countDown = 0.2;  // progress 0.8: released
    world.Step(1.0f / 30);
    EXPECT_FALSE(hand->catchOfFish);
    int flying = 0;
    for (std::size_t i = 0; i < main->GetGameObject()->ChildCount(); ++i) {
        engine::GameObject* child = main->GetGameObject()->GetChild(i);
        // Children of that name that are switched off are left out, so the count covers dollars
        // actually in flight.
        if (child->Name() == "Fish-Doller" && child->ActiveSelf()) ++flying;
    }
    EXPECT_EQ(flying, 1) << "one dollar flies to the main screen";

    const int tickets = runner->userData->Ticket();
    for (int i = 0; i < 33; ++i) world.Step(1.0f / 30);  // 1.1 s
    EXPECT_EQ(runner->userData->Ticket(), tickets);
    // 39 frames are 1.3 s; together with the check at 1.1 s this brackets the payment at 1.2 s.
    for (int i = 0; i < 6; ++i) world.Step(1.0f / 30);
    EXPECT_EQ(runner->userData->Ticket(), tickets + 1);
    // Leaving "up" is the other way a catch gets released, so this makes sure that a ticket
    // already on its way is not paid a second time.
    person.state = Person::REST;
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 30);
    EXPECT_EQ(runner->userData->Ticket(), tickets + 1) << "paid once";
}

}  // namespace
