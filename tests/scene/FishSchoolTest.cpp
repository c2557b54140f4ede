// The fish school in the farm world: half the stock swims, the oldest shadows go first, the maximum stock caps new
// shadows, runs last 8 to 9.5 s and pauses up to 2 s, and a water tap's speed-up shortens the pauses and sends
// new shadows off at triple speed. Only the farm's frames run, not the model, so the stock stays as set.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "model/FishField.h"
#include "model/LevelItem.h"
#include "scene/Fish.h"
#include "scene/FishManager.h"
#include "tests/scene/PackedFarmTest.h"

namespace {

using scenetest::FarmWorld;

constexpr float kFrame = 1.0f / 30;

TEST_F(FarmWorld, TheOldestShadowsGoFirstAndTheMaximumStockCapsNewOnes)
{
    field->seats.Current()->maxFishNum = 6;
    field->fishNum = 14;  // 7 shadows: added while the school holds no more than the maximum
    world.Step(kFrame);
    FishManager* school = farm->fishManager;
    ASSERT_NE(school, nullptr);
    ASSERT_EQ(school->fishList.size(), 7u);
    field->fishNum = 16;  // one more wanted, but 7 is above the maximum
    world.Step(kFrame);
    EXPECT_EQ(school->fishList.size(), 7u);
    field->seats.Current()->maxFishNum = 7;
    field->fishNum = 18;
    world.Step(kFrame);
    EXPECT_EQ(school->fishList.size(), 8u) << "exactly the maximum still adds";

    // 9 shadows were asked for by now (the capped one counts): down to 6 takes the three oldest.
    const auto before = school->fishList;
    field->fishNum = 12;
    world.Step(kFrame);
    ASSERT_EQ(school->fishList.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(school->fishList[i], before[i + 3]) << i;
    EXPECT_EQ(Shadows().size(), 8u) << "the three still shrink away";
    for (int i = 0; i < 9; ++i) world.Step(kFrame);
    EXPECT_EQ(Shadows().size(), 5u);
    field->fishNum = 1;  // none shows
    world.Step(kFrame);
    EXPECT_TRUE(school->fishList.empty());
}

TEST_F(FarmWorld, ShadowsRunEightToNineAndAHalfSecondsPauseUpToTwoAndTheSpeedUpShortensBoth)
{
    field->seats.Current()->maxFishNum = 200;
    field->fishNum = 60;
    world.Step(kFrame);
    FishManager* school = farm->fishManager;
    ASSERT_EQ(school->fishList.size(), 30u);
    struct Watch {
        float born = 0;
        float firstPause = -1;
        bool wallBeforeFirstPause = false;
        float pauseStart = -1;
        bool pausedInSpeedUp = false;  // ended a pause drawn during the speed-up
    };
    std::map<Fish*, Watch> watch;
    for (Fish* f : Shadows()) watch[f].born = 0;
    std::vector<float> pauses, fastPauses;
    float t = 0;
    auto observe = [&](bool speedUp) {
        for (auto& [f, w] : watch) {
            if (f->pause && w.pauseStart < 0) {
                w.pauseStart = t;
                if (w.firstPause < 0) {
                    w.firstPause = t - w.born;
                    w.wallBeforeFirstPause = f->vectorX != 0;
                }
            }
            if (!f->pause && w.pauseStart >= 0) {
                (speedUp && w.pausedInSpeedUp ? fastPauses : pauses).push_back(t - w.pauseStart);
                if (speedUp) w.pausedInSpeedUp = true;
                w.pauseStart = -1;
            }
        }
    };
    for (; t < 12; t += kFrame) {
        world.Step(kFrame);
        observe(false);
    }
    int clearRuns = 0;
    for (auto& [f, w] : watch) {
        if (w.firstPause < 0 || w.wallBeforeFirstPause) continue;
        ++clearRuns;
        EXPECT_GE(w.firstPause, 8 - 1e-3f);
        EXPECT_LE(w.firstPause, 9.5f + 2 * kFrame);
    }
    EXPECT_GE(clearRuns, 3) << "some shadows ran their whole first run";
    ASSERT_FALSE(pauses.empty());
    for (float p : pauses) EXPECT_LE(p, 2 + 2 * kFrame);

    // Water taps keep the school sped up.
    const engine::Vector3 centre = farm->GetTransform()->Position();
    for (float until = t + 20; t < until; t += kFrame) {
        if (school->fishSpeedUpTime < 0.5) {
            ASSERT_TRUE(farm->OnFingerClick(centre));
        }
        world.Step(kFrame);
        observe(true);
    }
    ASSERT_GE(fastPauses.size(), 5u);
    for (float p : fastPauses) EXPECT_LE(p, 2.0f / 27 + 2 * kFrame) << "a pause drawn during the speed-up";
    // New shadows join at triple speed.
    const std::size_t old = school->fishList.size();
    field->fishNum += 4;
    world.Step(kFrame);
    ASSERT_EQ(school->fishList.size(), old + 2);
    for (std::size_t i = old; i < old + 2; ++i) {
        Fish* fresh = school->fishList[i]->GetComponent<Fish>();
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->speedUp, 3);
    }
}

// The gold-fish buff respawns the school as gold shadows while the old ones shrink away, keeps adding gold ones,
// and its end brings normal shadows back the same way.
TEST_F(FarmWorld, TheGoldFishBuffRespawnsTheSchoolInGoldAndItsEndBringsTheNormalOnesBack)
{
    field->seats.Current()->maxFishNum = 200;
    field->fishNum = 20;
    world.Step(kFrame);
    FishManager* school = farm->fishManager;
    ASSERT_EQ(school->fishList.size(), 10u);
    auto named = [&](const std::string& name) {
        int n = 0;
        for (auto& go : school->fishList) n += go->Name() == name;
        return n;
    };
    const std::string normal = school->fishList.front()->Name();
    for (bool gold : {true, false}) {
        const auto before = school->fishList;
        const int n = static_cast<int>(before.size());
        if (gold)
            farm->ShowGoldFishEffect();
        else
            farm->HideGoldFishEffect();
        ASSERT_EQ(static_cast<int>(school->fishList.size()), n) << gold;
        for (auto& go : school->fishList)
            EXPECT_EQ(std::count(before.begin(), before.end(), go), 0) << "all new shadows";
        EXPECT_EQ(static_cast<int>(Shadows().size()), 2 * n) << "the old ones still shrink away";
        EXPECT_EQ(named(normal), gold ? 0 : n) << gold;
        field->fishNum += 4;
        world.Step(kFrame);
        EXPECT_EQ(named(normal), gold ? 0 : n + 2) << "new shadows of the buff's kind";
        for (int i = 0; i < 9; ++i) world.Step(kFrame);
        EXPECT_EQ(static_cast<int>(Shadows().size()), n + 2) << gold;
    }
}

}  // namespace
