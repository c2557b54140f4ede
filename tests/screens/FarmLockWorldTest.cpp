// The lock row of a farm that is not open, in the running game: the level it needs, the video offer while the
// level is near, and the unlock by level or by the adverts watched.
#include <gtest/gtest.h>

#include "MainScreenWorld.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/CameraTarget.h"
#include "game/GameConst.h"
#include "model/FishField.h"
#include "model/UserData.h"

using screenstest::MainScreenWorld;

namespace {

// Stored progress of a player at user level `level`, past the tutorial.
MainScreenWorld::Prepare AtLevel(int level)
{
    return [level] {
        PlayerPrefs::SetString("money", "1000");
        for (int l = 2; l <= level; ++l) PlayerPrefs::SetString("l" + std::to_string(l), "money");
        for (int step = 1; step <= 4; ++step) PlayerPrefs::SetInt("has_show_guide_" + std::to_string(step), 1);
        PlayerPrefs::SetInt("FishKingFirstShow", 1);
    };
}

// Moves the camera over farm 2 and lets the main screen follow.
FishField& OverFarmTwo(MainScreenWorld& w)
{
    w.Run(1);
    CameraTarget::JumpTo(GameConst::FarmDistance);
    w.Run(1.5);
    return w.Runner().CurrentField();
}

}  // namespace

TEST(FarmLockWorld, TheVideoOfferShowsOnlyInTheLastLevelsBeforeTheFarmOpensByLevel)
{
    // Farm 2 needs user level 20 or three adverts; the offer shows from level 17 (within four levels).
    struct Case {
        int level;
        bool video;
        bool unlock;
    } cases[] = {{15, false, false}, {16, false, false}, {17, true, false}, {19, true, false}, {20, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        MainScreenWorld w(AtLevel(c.level));
        MainUI* main = w.Main();
        ASSERT_NE(main, nullptr);
        FishField& field = OverFarmTwo(w);
        ASSERT_EQ(field.ID, "f2");
        ASSERT_EQ(w.Runner().userData->UserLevel(), c.level);
        ASSERT_FALSE(field.isOpen);
        EXPECT_EQ(main->NeedLevelUnlockText->text(), std::to_string(field.needLevel));
        EXPECT_EQ(main->LevelVideoUI->ActiveSelf(), c.video);
        EXPECT_EQ(main->VideoCountText->text(), "0/" + std::to_string(field.needAdTimes));
        EXPECT_EQ(main->LevelLockBtn->IsInteractable(), c.unlock);
        EXPECT_EQ(main->LevelLockUI->ActiveSelf(), !c.unlock);
        EXPECT_TRUE(main->NextLevelLockUI->ActiveSelf());
        if (!c.unlock) continue;
        main->LevelLockBtn->Press();
        w.Run(0.5);
        EXPECT_TRUE(field.isOpen);
        EXPECT_FALSE(main->NextLevelLockUI->ActiveSelf());
    }
}

TEST(FarmLockWorld, EachWatchedAdvertCountsUntilTheFarmOpensByAdverts)
{
    MainScreenWorld w(AtLevel(18));
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    FishField& field = OverFarmTwo(w);
    ASSERT_EQ(field.ID, "f2");
    for (int seen = 1; seen <= field.needAdTimes; ++seen) {
        SCOPED_TRACE(seen);
        ASSERT_TRUE(main->LevelVideoUI->ActiveSelf());
        EXPECT_FALSE(main->LevelLockBtn->IsInteractable());
        main->LevelVideoBtn->Press();
        w.Run(7);
        EXPECT_EQ(field.SeenAdTimes(), seen);
        EXPECT_EQ(main->VideoCountText->text(), std::to_string(seen) + "/" + std::to_string(field.needAdTimes));
    }
    EXPECT_FALSE(main->LevelVideoUI->ActiveSelf()) << "enough adverts: the offer goes";
    ASSERT_TRUE(main->LevelLockBtn->IsInteractable());
    main->LevelLockBtn->Press();
    w.Run(0.5);
    EXPECT_TRUE(field.isOpen);
    EXPECT_TRUE(field.IsOpenedByAd());
}
