/*
 * Checks the slot machine's symbol numbers, the travel of a single reel and the staggered start of
 * all three. The reel tests build a small machine without its screen and step the world by hand,
 * so times turn into step counts. PlayGame hands each reel its target, the reels move during the
 * steps, and the machine counts those that have stopped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "screens/SlotMachine.h"
#include "screens/SlotMachineItem.h"
#include "screens/SlotMachineTable.h"
#include "screens/SlotMachineUI.h"

namespace {

TEST(SlotSymbols, NamesMapToStopNumbers)
{
    // Names match by exact case, and one that is not known gives 0.
    const std::pair<const char*, int> cases[] = {{"dollar", 1}, {"shell", 2},  {"fish", 3},
                                                 {"", 0},       {"Dollar", 0}, {"money", 0}};
    for (auto [name, index] : cases) EXPECT_EQ(SlotMachineUI::ItemNameToIndex(name), index) << name;
    EXPECT_EQ(SlotMachineUI::AwardLogLine({1, 3, 2}, 0.5, 0), "1/3/2   Dollar:0.5|Money:0");
}

// One machine with three reels of three symbols, stepped at 50 physics steps a second.
struct Reels {
    engine::World world;
    SlotMachine* machine = nullptr;
    SlotMachineTable* tables[3] = {};

    Reels()
    {
        world.SetFixedDeltaTime(0.02f);
        engine::GameObject* root = world.CreateGameObject("Machine");
        // The root stays inactive until the tree is complete, so that the machine goes live with
        // its tables and symbols in place.
        root->SetActive(false);
        for (int r = 0; r < 3; ++r) {
            engine::GameObject* mask = world.CreateGameObject("Mask" + std::to_string(r), root);
            engine::GameObject* table = world.CreateGameObject("Table" + std::to_string(r), mask);
            for (int s = 0; s < 3; ++s) world.CreateGameObject("s", table)->AddComponent<SlotMachineItem>();
            tables[r] = table->AddComponent<SlotMachineTable>();
        }
        machine = root->AddComponent<SlotMachine>();
        root->SetActive(true);
    }
    float Y(int reel, int child) const
    {
        return tables[reel]->GetGameObject()->GetChild(std::size_t(child))->GetTransform()->LocalPosition().y;
    }
};

TEST(SlotReel, EachTargetStopsOnItsSymbolAfterAboutTheExpectedSteps)
{
    for (int target : {0, 1, 2, 3}) {
        Reels reels;
        SlotMachineTable& reel = *reels.tables[0];
        reel.StartMove(static_cast<float>(target));
        // Symbols lie 200 apart, so target 1 travels 48 * 200 = 9600.
        EXPECT_FLOAT_EQ(reel.allDis, (target + 47) * 200.0f);
        int steps = 0;
        // The cap turns a reel that never stops into a failure, not a hang.
        while (reel.start && steps < 1000) {
            reels.world.Step(0.02f);
            ++steps;
        }
        ASSERT_FALSE(reel.start) << "target " << target << " never stopped";
        reels.world.Step(0.02f);  // the last wrap
        EXPECT_NEAR(steps, 183, 15) << target;
        EXPECT_EQ(reels.machine->count, 1) << target;
        EXPECT_NEAR(reels.machine->countAgo, 65, 10) << target;
        EXPECT_GT(reel.alreadyDistance, reel.allDis - 0.1f);
        EXPECT_LE(reel.alreadyDistance, reel.allDis + 0.01f);
        // Targets wrap over the three symbols: 1 rests on child 1, 2 on child 2, and both 0 and 3
        // on child 0.
        const int resting = target % 3;
        for (int child = 0; child < 3; ++child) {
            const float y = reels.Y(0, child);
            if (child == resting)
                EXPECT_NEAR(y, 0, 0.5f) << "target " << target << " child " << child;
            else
                EXPECT_NEAR(std::fabs(y), 200, 0.5f) << "target " << target << " child " << child;
        }
    }
}

TEST(SlotReel, TheMachineStartsTheReelsADelayApartAndCountsThreeStops)
{
    Reels reels;
    reels.machine->PlayGame(1, 2, 3);
    EXPECT_TRUE(reels.tables[0]->start);
    EXPECT_FALSE(reels.tables[1]->start);
    for (int i = 0; i < 31; ++i) reels.world.Step(0.02f);  // 0.62 s
    EXPECT_TRUE(reels.tables[1]->start);
    EXPECT_FALSE(reels.tables[2]->start);
    // Another 400 steps are 8 s, ample for the last reel after its delay, as one run takes about
    // 183 steps.
    for (int i = 0; i < 400; ++i) reels.world.Step(0.02f);
    for (auto* t : reels.tables) EXPECT_FALSE(t->start);
    EXPECT_EQ(reels.machine->count, 3);
    EXPECT_NEAR(reels.Y(0, 1), 0, 0.5f);  // dollar
    EXPECT_NEAR(reels.Y(1, 2), 0, 0.5f);  // shell
    EXPECT_NEAR(reels.Y(2, 0), 0, 0.5f);  // fish

    // A new turn cancels the pending starts of the last one.
    reels.machine->PlayGame(1, 1, 1);
    // This call comes before any step, so reels 1 and 2 of the call above are still waiting. The
    // first reel's distance must then belong to target 2, (2 + 47) * 200 = 9800, and not to target
    // 1.
    reels.machine->PlayGame(2, 2, 2);
    EXPECT_EQ(reels.machine->count, 0);
    EXPECT_FLOAT_EQ(reels.tables[0]->allDis, 49 * 200.0f);
}

}  // namespace
