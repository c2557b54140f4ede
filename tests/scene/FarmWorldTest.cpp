// The farm root with the real packed content and configuration in a headless world: the fish school swims in
// its walls, seats appear on their roads, and a farm level change hands the characters to the new level's lines.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/GameComponents.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/TemplateDecoder.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/BundleAssetResolver.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "framework/AssetBundleHelper.h"
#include "framework/AssetBundleLoader.h"
#include "framework/ResourceManager.h"
#include "game/GameAssets.h"
#include "game/GameConst.h"
#include "game/LocalStorageMgr.h"
#include "game/ObjectPool.h"
#include "model/FishField.h"
#include "model/FishRunner.h"
#include "model/LocalData.h"
#include "model/Person.h"
#include "model/UserData.h"
#include "scene/CameraController.h"
#include "scene/Farm.h"
#include "scene/FarmWater.h"
#include "scene/Fish.h"
#include "scene/FishManager.h"
#include "scene/FishingLine.h"
#include "scene/Reelhand.h"
#include "scene/RoadPoint.h"
#include "scene/Seat.h"
#include "tests/scene/PackedFarmTest.h"

namespace {

using scenetest::FarmWorld;

// Stock, seats and gear are changed in the model, and frames are then run so that the farm picks
// the change up; the assertions read the outcome from the scene: the school's list, the state of
// each line, the seats and characters on it. Taps are passed straight to the farm, and their
// effect is read from counters, queued events and the speed-up countdown. Several tests end by
// checking that no missing asset was logged.
TEST_F(FarmWorld, FishSpawnSwimStayInTheirWallsAndDie)
{
    field->fishNum = 40;
    Run(0.1f);
    ASSERT_NE(farm->fishManager, nullptr);
    EXPECT_EQ(farm->fishManager->fishList.size(), 20u) << "half the stock shows";
    std::vector<std::pair<engine::Ref<Fish>, engine::Vector3>> start;
    // Shadows are held by Ref because some may be gone a second later; the loop below tests each
    // one before reading its position.
    for (Fish* f : Shadows()) start.emplace_back(f, f->GetTransform()->Position());
    Run(1);
    int moved = 0;
    for (auto& [f, p] : start)
        if (f && (f->GetTransform()->Position() - p).Magnitude() > 0.3f) ++moved;
    EXPECT_GT(moved, 10) << "the shadows swim";
    // Long enough for runs to end at the walls.
    int wallPauses = 0;
    const auto& pond = farm->farmWater->waterAear.at(1);
    for (int second = 0; second < 40; ++second) {
        // The stock is put back every second, so whatever the run does to it, the school keeps
        // being refilled towards 20 shadows.
        field->fishNum = 40;
        Run(1);
        for (Fish* f : Shadows()) {
            // Sampled once a second, so one long pause may count twice; the total is compared with
            // zero only.
            if (f->vectorX != 0) ++wallPauses;
            const engine::Vector3 p = f->GetTransform()->Position();
            ASSERT_TRUE(FarmWater::IsPointInPolygon(p, pond)) << "a shadow left the pond at " << p.x << "," << p.y;
        }
    }
    EXPECT_GT(wallPauses, 0) << "some shadows met the walls and paused";
    // The stock runs out: every shadow shrinks away and is gone 0.2 s later.
    field->fishNum = 0;
    // Long enough for the farm to see the empty stock, yet shorter than the shrinking: the list
    // drops its shadows at once while their objects are still in the scene.
    Run(0.1f);
    EXPECT_TRUE(farm->fishManager->fishList.empty());
    EXPECT_FALSE(Shadows().empty()) << "still shrinking";
    Run(0.3f);
    EXPECT_TRUE(Shadows().empty());
    EXPECT_EQ(logs.Count("not found asset"), 0) << logs.All();
}

TEST_F(FarmWorld, TheSpeedUpOfAWaterTapEnds)
{
    field->fishNum = 20;
    Run(0.1f);
    const engine::Vector3 centre = farm->GetTransform()->Position();
    ASSERT_TRUE(farm->OnFingerClick(centre)) << "the pond's centre is water";
    EXPECT_DOUBLE_EQ(farm->fishManager->fishSpeedUpTime, 2.5);
    // The second argument is the frame length. 2.5 s takes ten frames of 0.25 s: one here, and
    // nine of the twelve run below.
    Run(0.25f, 0.25f);
    EXPECT_TRUE(farm->fishManager->isSpeedUp);
    for (Fish* f : Shadows()) EXPECT_EQ(f->speedUp, 3);
    // 2.5 s in binary-exact steps lands the countdown on exactly 0.
    Run(3.0f, 0.25f);
    EXPECT_FALSE(farm->fishManager->isSpeedUp);
    for (Fish* f : Shadows()) EXPECT_EQ(f->speedUp, 1);
}

TEST_F(FarmWorld, ASeatBoughtDuringPlayAppearsAfterItsDelay)
{
    Run(0.2f);
    auto& lines = farm->fishLineDict.at(1);
    ASSERT_GE(lines.size(), 4u);
    ASSERT_EQ(lines[0]->currentState(), FishingLineState::Unlock);
    EXPECT_NE(SeatOn(lines[0]), nullptr) << "the first frame shows open seats at once";
    // The argument is the total to reach, not the number to add: the later calls with 4 and 5 open
    // the fourth line and then the next level.
    BuySeats(2);
    Run(1.0f / 30);
    EXPECT_EQ(lines[1]->currentState(), FishingLineState::Unlock);
    EXPECT_EQ(lines[1]->reelhands.size(), 2u) << "its characters load at once";
    EXPECT_EQ(SeatOn(lines[1]), nullptr) << "the seat waits for the effect";
    // About 0.23 s after the purchase the seat is still missing; the next 0.15 s bring it to about
    // 0.38 s, so the delay ends between the two.
    Run(0.2f);
    EXPECT_EQ(SeatOn(lines[1]), nullptr);
    Run(0.15f);
    ASSERT_NE(SeatOn(lines[1]), nullptr);
    // Two seats bought at once, the second opening the next farm level: the first one's delayed seat must not
    // turn up on the level that was just put away.
    BuySeats(4);
    // One frame unlocks the line but leaves its seat pending, so the level change below comes in
    // the middle of the delay.
    Run(1.0f / 30);
    ASSERT_EQ(lines[3]->currentState(), FishingLineState::Unlock);
    BuySeats(5);
    // Longer than the delay measured above, so a seat still due on the old line would have
    // appeared by now.
    Run(0.5f);
    ASSERT_EQ(farm->farmLevel(), 2);
    EXPECT_EQ(SeatOn(lines[3]), nullptr);
    EXPECT_EQ(lines[3]->currentState(), FishingLineState::Lock);
    EXPECT_EQ(logs.Count("not found asset"), 0) << logs.All();
}

TEST_F(FarmWorld, ALevelChangeMovesTheCharactersToTheNewLinesWithoutReplayingCatches)
{
    BuySeats(4);
    Run(0.2f);
    ASSERT_EQ(farm->farmLevel(), 1);
    auto& level1 = farm->fishLineDict.at(1);
    auto& level2 = farm->fishLineDict.at(2);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(level1[static_cast<std::size_t>(i)]->reelhands.size(), 2u);
    // The model's seat carries the length of the road shown for it, so this value has to follow
    // when the level changes.
    EXPECT_EQ(field->seats.At(0)->distance, level1[0]->fishingLineInfo.Distance);
    field->fishNum = 30;
    Run(25);  // persons walk in and fish
    // The level changes while catches hang on rods.
    int holding = 0;
    // Waits up to 900 frames, or 30 s. The count restarts in each frame, so the two catches must
    // hang at the same moment.
    for (int frame = 0; frame < 30 * 30 && holding < 2; ++frame) {
        Run(1.0f / 30);
        holding = 0;
        for (FishingLine* line : level1)
            for (auto& r : line->reelhands) holding += r->catchOfFish ? 1 : 0;
    }
    ASSERT_GE(holding, 2) << "catches on the rods when the level changes";
    BuySeats(5);
    Run(1.0f / 30);
    ASSERT_EQ(farm->farmLevel(), 2);
    EXPECT_EQ(farm->currentShowLevel, 2);
    for (FishingLine* line : level1) {
        EXPECT_EQ(line->currentState(), FishingLineState::Lock);
        EXPECT_TRUE(line->reelhands.empty());
        EXPECT_EQ(SeatOn(line), nullptr);
    }
    for (int i = 0; i < 5; ++i) {
        FishingLine* line = level2[static_cast<std::size_t>(i)];
        EXPECT_EQ(line->currentState(), FishingLineState::Unlock) << i;
        EXPECT_EQ(line->reelhands.size(), 2u) << i;
        EXPECT_NE(SeatOn(line), nullptr) << i;
        // The link must hold both ways: the line lists the character, and the character points
        // back to that line rather than to its old one.
        for (auto& r : line->reelhands) EXPECT_EQ(r->curLine.Get(), line);
    }
    EXPECT_EQ(level2[5]->currentState(), FishingLineState::Lock);
    EXPECT_EQ(field->seats.At(0)->distance, level2[0]->fishingLineInfo.Distance) << "the new roads' lengths";
    // Every character of the farm belongs to one line of the new level; none replays the old catch.
    int characters = 0;
    // Inactive children are left out. Five open lines with two characters each give 10, so a
    // character left behind by the old level would show up as an extra one.
    for (auto* child : farm->reelhandParent->GetGameObject()->GetChildren())
        if (child->ActiveSelf() && child->GetComponent<Reelhand>()) ++characters;
    EXPECT_EQ(characters, 10);
    for (int frame = 0; frame < 3; ++frame) {
        for (FishingLine* line : level2)
            for (auto& r : line->reelhands)
                if (r->catchOfFish) {
                    // A catch is legitimate only while the character's current person is in the UP
                    // state; in any other state it must have come from whoever used the rod
                    // before.
                    EXPECT_EQ(r->curPerson()->state, Person::UP) << "a catch carried over to another person";
                }
        Run(1.0f / 30);
    }
    EXPECT_EQ(logs.Count("not found asset"), 0) << logs.All();
}

TEST_F(FarmWorld, TapsOnAClosedFarmDoNothing)
{
    FishField* closed = runner->fields.At(1);
    ASSERT_FALSE(closed->isOpen);
    // The same farm object is pointed at a field that is not open, so the tap on its centre, which
    // is water on an open farm, has to be refused.
    farm->SetField(closed);
    Run(0.1f);
    EXPECT_FALSE(farm->OnFingerClick(farm->GetTransform()->Position()));
    EXPECT_FALSE(farm->OnFingerClick({-9, -9, 0}));
    EXPECT_TRUE(farm->FarmMask->GetGameObject()->ActiveSelf()) << "a closed farm keeps its cover";
}

TEST_F(FarmWorld, TapRouting)
{
    BuySeats(2);
    field->fishNum = 4;
    Run(8);  // the first persons stand on their roads or seats
    const engine::Vector3 origin = farm->GetTransform()->Position();
    Reelhand* hand = nullptr;
    // There is no break, so the last character whose person is not idle is kept.
    for (auto& r : farm->fishLineDict.at(1)[0]->reelhands)
        if (r && r->curPerson() && r->curPerson()->state != "idle") hand = r.Get();
    ASSERT_NE(hand, nullptr);
    const engine::Vector3 onHand = hand->GetTransform()->Position() + engine::Vector3{0, 0.4f, 0};
    auto* settings = world.CreateGameObject("LocalStorageMgr")->AddComponent<LocalStorageMgr>();
    Person& waiting = *field->seats.At(0)->persons[0];
    enum Where { Water, Ground, Hand, HandInWater };
    struct Case {
        const char* what;
        Where where;
        // What OnFingerClick returns. Ground taps return false although they are counted and queue
        // an event.
        bool consumed;
        int eventId;  // the event queued for this farm
    };
    const Case cases[] = {
        {"the pond's centre", Water, true, GameConst::OnClickFarmWaterEventId},
        {"the far ground", Ground, false, GameConst::OnClickFarmGroundEventId},
        {"a character", Hand, false, GameConst::OnClickFarmGroundEventId},
        {"a character standing in the water", HandInWater, false, GameConst::OnClickFarmGroundEventId},
    };
    for (bool vibration : {true, false}) {
        settings->VibrationSetting(vibration);
        SDKWrapper::Instance()->VibrationOn(true);  // the host's own switch left on: the farm asks the setting
        for (const auto& c : cases) {
            engine::Vector3 at = origin;
            if (c.where == Ground) at = origin + engine::Vector3{-10, -9, 0};
            if (c.where == Hand) at = onHand;
            // The character is lowered by the same 0.4 that onHand adds, so the tap at the pond's
            // centre meets it at the same height. The character must win over the water beneath
            // it.
            if (c.where == HandInWater) hand->GetTransform()->SetPosition(origin - engine::Vector3{0, 0.4f, 0});
            // State left by the case before is cleared: a countdown still running from a water tap
            // would make a ground tap look like a speed-up.
            farm->fishManager->fishSpeedUpTime = -1;
            waiting.state = Person::WAIT;
            waiting.timer.countDown = 5;
            // The counters keep growing across the cases, so only the differences are compared.
            const int water = runner->TouchWaterTimes(), ground = runner->TouchGroundTimes();
            const int vibrations = Vibrations();
            EXPECT_EQ(farm->OnFingerClick(at), c.consumed) << c.what;
            const bool isWater = c.where == Water;
            EXPECT_EQ(runner->TouchWaterTimes() - water, isWater ? 1 : 0) << c.what;
            EXPECT_EQ(runner->TouchGroundTimes() - ground, isWater ? 0 : 1) << c.what;
            EXPECT_EQ(farm->fishManager->fishSpeedUpTime > 0, isWater) << c.what;
            EXPECT_EQ(waiting.timer.countDown, isWater ? 5 : 0) << c.what << ": a ground tap ends the wait";
            EXPECT_EQ(Vibrations() - vibrations, vibration ? 1 : 0) << c.what << " vibration " << vibration;
            // The whole list is compared, so a tap that queued both events, or the same one twice,
            // fails as well.
            EXPECT_EQ(TakeEvents({GameConst::OnClickFarmWaterEventId, GameConst::OnClickFarmGroundEventId}),
                      (std::vector<std::pair<int, FarmPort*>>{{c.eventId, farm}}))
                << c.what;
            Run(1.0f / 30);
        }
    }
    EXPECT_GT(field->fishNum, 4) << "the water tap added fish";
}

TEST_F(FarmWorld, SeatsArePooledOnceAndReusedWithOnePicture)
{
    Run(0.2f);
    FishingLine* line = farm->fishLineDict.at(1)[0];
    ASSERT_NE(SeatOn(line), nullptr);
    auto* pool = ObjectPool::Instance();
    ASSERT_NE(pool, nullptr);
    const std::size_t parked = pool->Count("Seat");
    // The first lock gives the seat back to the pool, adding one; the second finds none on the
    // line, so the count must not rise again.
    line->SetUnlockState(FishingLineState::Lock, false, farm);
    line->SetUnlockState(FishingLineState::Lock, false, farm);
    EXPECT_EQ(pool->Count("Seat"), parked + 1) << "a second lock parks nothing";

    // A seat hidden while its burst plays, then shown the other way at once: one picture only.
    Seat* seat = line->FishingSpot()->GetSeat("Seat");
    ASSERT_NE(seat, nullptr);
    seat->ShowSeat(SeatDirection::LeftUp, 1, true);
    Run(0.3f);
    seat->HideAllTong();
    seat->ShowSeat(SeatDirection::RightDown, 1, false);
    // Gives a picture still due from the interrupted burst time to turn up beside the new one.
    Run(1.0f);
    int shown = 0;
    for (auto* picture : {seat->right_up, seat->right_down, seat->left_up, seat->left_down})
        shown += picture->ActiveSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(seat->right_down->ActiveSelf());
}

// The first showing of a level sets everything up quietly; a later level change opens the level panel, scatters
// the school over the new water, skins the seats by the gear and puffs smoke on them, and brings the camera home.
TEST_F(FarmWorld, TheFirstShowIsQuietAndALevelChangeAnnouncesItself)
{
    WatchScreens();
    auto bucketOf = [](Seat* seat) {
        auto* renderer = seat->left_down->GetChild(0)->GetComponent<engine::SpriteRenderer>();
        return renderer && renderer->sprite ? renderer->sprite->Name() : std::string("none");
    };
    auto smokes = [this] {
        int n = 0;
        // Puffs are found by name, and inactive objects are passed over.
        for (auto* go : world.FindObjectsOfType<engine::Transform>())
            n += go->GetGameObject()->Name() == "SmokeEffect" && go->GetGameObject()->ActiveInHierarchy();
        return n;
    };
    BuySeats(4);
    field->fishNum = 40;
    // Moved off the farm on purpose, so that the camera's return to x = 0 can be seen.
    camera->GetTransform()->SetPosition({3, 0, -20});
    Run(1.0f / 30);
    EXPECT_TRUE(screenLoader.asked.empty()) << "no level panel on the first show";
    EXPECT_NEAR(camera->GetTransform()->Position().x, 0, 1e-4) << "the camera comes to the farm";
    for (int i = 0; i < 4; ++i) {
        Seat* seat = SeatOn(farm->fishLineDict.at(1)[static_cast<std::size_t>(i)]);
        ASSERT_NE(seat, nullptr) << i;
        EXPECT_EQ(bucketOf(seat), "bucket-1") << "no gear yet";
        for (auto& r : farm->fishLineDict.at(1)[static_cast<std::size_t>(i)]->reelhands) {
            ASSERT_NE(r->sortingGroup.Get(), nullptr);
            EXPECT_EQ(r->sortingGroup->sortingOrder, 2) << "farm 1's characters draw at 1 * 5 - 3";
        }
    }
    EXPECT_EQ(smokes(), 0);
    Run(1);

    // Gear bought in the model only: the farm skins its seats when it next shows a level.
    ASSERT_TRUE(field->decoraters->gear.UpgradeByMoney());
    ASSERT_TRUE(field->decoraters->gear.UpgradeByMoney());
    const int gearLevel = field->decoraters->gear.Current()->Level;
    std::vector<std::pair<engine::Ref<Fish>, engine::Vector3>> before;
    for (Fish* f : Shadows()) before.emplace_back(f, f->GetTransform()->Position());
    ASSERT_GE(before.size(), 10u);
    camera->GetTransform()->SetPosition({3, 0, -20});
    BuySeats(5);
    Run(1.0f / 30);
    ASSERT_EQ(farm->farmLevel(), 2);
    EXPECT_EQ(screenLoader.asked, std::vector<std::string>{"FarmLevelUI"});
    int jumped = 0;
    for (auto& [f, p] : before)
        if (f && (f->GetTransform()->Position() - p).Magnitude() > 0.5f) ++jumped;
    // Only one frame lies between the two readings, so a distance above 0.5 means a jump, not
    // swimming. More than half is enough, as a scattered shadow may land near its old place.
    EXPECT_GT(jumped, static_cast<int>(before.size()) / 2) << "the school is scattered over the new water";
    for (int i = 0; i < 5; ++i) {
        Seat* seat = SeatOn(farm->fishLineDict.at(2)[static_cast<std::size_t>(i)]);
        ASSERT_NE(seat, nullptr) << i;
        // Pictures are numbered one above the gear level: no gear shows bucket-1, level 2 would
        // show bucket-3.
        EXPECT_EQ(bucketOf(seat), "bucket-" + std::to_string(gearLevel + 1)) << i;
    }
    EXPECT_EQ(smokes(), 5) << "a puff on every open seat";
    EXPECT_NEAR(camera->GetTransform()->Position().x, 0, 1e-4) << "the camera comes back to the farm";
}

}  // namespace
