// A closed farm under its cover: its boss board still takes its taps (so no global speed-up starts), and
// nothing else there does.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/EventCenter.h"
#include "game/GameAssets.h"
#include "game/ObjectPool.h"
#include "model/FishField.h"
#include "model/FishRunner.h"
#include "model/UserData.h"
#include "scene/CameraController.h"
#include "scene/ControllerBoard.h"
#include "scene/Farm.h"
#include "tests/scene/PackedFarmTest.h"

namespace {

class ClosedFarmTap : public scenetest::PackedFarmTest {
protected:
    void SetUp() override
    {
        LoadContent({"prefab", "audio"});
        // An ASSERT that fails inside a helper returns from that helper alone, so SetUp has to
        // check and stop by itself.
        if (HasFatalFailure()) return;
        world.CreateGameObject("ObjectPool")->AddComponent<ObjectPool>();
        AddMainCamera()->AddComponent<CameraController>();
        closed = runner->fields.At(1);
        ASSERT_NE(closed, nullptr);
        ASSERT_FALSE(closed->isOpen);
        farm = GameAssets::Instantiate("prefab", "FishFarm2")->GetComponent<Farm>();
        ASSERT_NE(farm, nullptr);
        farm->SetField(closed);
        // The farm gets its field before its first frame, and the board is looked for after that
        // frame.
        Step();
        ASSERT_NE(farm->controllerBoard, nullptr);
    }
    void Step() { world.Step(1.0f / 30); }
    // Raises the level and never lowers it, so callers must ask for levels in rising order. The
    // experience is topped up before each upgrade, and the ASSERT also ends the loop if an upgrade
    // is refused, which would otherwise repeat for ever.
    void RaiseUserTo(int level)
    {
        UserData& user = *runner->userData;
        while (user.UserLevel() < level) {
            user.AddExp(1e15);
            ASSERT_TRUE(user.UpgradeLevel());
        }
    }

    FishField* closed = nullptr;
    Farm* farm = nullptr;
};

TEST_F(ClosedFarmTap, TheBossBoardSwallowsItsTapsAndNothingElseTakesOne)
{
    auto& events = framework::EventCenter::Instance();
    events.Reset();
    struct Case {
        const char* what;
        int userLevel;
        bool onBoard;
        bool consumed;
    };
    // The rows share one farm and one user, so their order matters: the row for level 2 must come
    // before those for level 3.
    const Case cases[] = {
        {"the board before it shows", 2, true, false},
        {"the board", 3, true, true},
        {"the ground beside it", 3, false, false},
    };
    for (const Case& c : cases) {
        RaiseUserTo(c.userLevel);
        Step();
        const engine::Vector3 board = farm->controllerBoard->GetTransform()->Position();
        // Points are taken relative to the board's position in this frame: slightly off its origin
        // for a hit, six units right and down for a miss.
        const engine::Vector3 at =
            c.onBoard ? board + engine::Vector3{0.2f, 0.3f, 0} : board + engine::Vector3{6, -6, 0};
        // Both counts are read after the step and just before the tap, so a difference can come
        // from the tap alone.
        const std::size_t queued = events.QueuedCount();
        const int water = runner->TouchWaterTimes();
        EXPECT_EQ(farm->OnFingerClick(at), c.consumed) << c.what;
        EXPECT_EQ(events.QueuedCount(), queued) << c.what << ": no ground or water tap on a closed farm";
        EXPECT_EQ(runner->TouchWaterTimes(), water) << c.what;
    }
}

}  // namespace
