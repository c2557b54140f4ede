/*
 * Plays the model over longer stretches and checks what is left in the store. One test builds up
 * progress through purchases and upgrades, lets the ticks save it, and compares it with a runner
 * restarted from the saved texts. The other plays an hour with a purchase round each minute and
 * looks for numbers that are no longer finite.
 */
#include <cmath>

#include "ModelTestSupport.h"

class SaveRestoreTest : public ModelTest {};

TEST_F(SaveRestoreTest, ProgressSurvivesARestartThroughTheStore)
{
    FishRunner& runner = Load();
    RecordingHost& events = host;
    // A third has no finite binary or decimal form, so the balance uses the full precision of a
    // double and a rounded text would show up in the exact comparison after the restart.
    User().money(1e7 / 3.0);
    FishField& f1 = runner.fields[0];
    ASSERT_TRUE(f1.seats.UpgradeByMoney());
    ASSERT_TRUE(f1.fishTypes[0].levels.UpgradeByMoney());
    f1.additions.UpgradeByAd();
    ASSERT_TRUE(f1.decoraters->snackBar.UpgradeByMoney());
    User().exp(3500);
    ASSERT_TRUE(User().UpgradeLevel());
    ASSERT_TRUE(User().UpgradeLevel());
    ASSERT_TRUE(runner.fields.Next()->BuyWithMoney());
    runner.IsSpecialUser(true);
    User().Dollar(12.34);
    User().Ticket(4);
    f1.fishTypes[1].AddSeenAd();
    Run(runner, 30, 0.05);
    EXPECT_GE(store.saves, 2) << "the 15 s save period";

    // Read after the run, because catches during it still change money and experience.
    const double money = User().money();
    const double exp = User().exp();
    std::vector<std::string> open;
    // The list is shared by the whole model. Items without an ID are left out, and since the IDs
    // are kept in list order, the comparison below also demands the same order after the restart.
    for (LevelItem* item : LevelItem::items) {
        if (item->isOpen && !item->ID.empty()) open.push_back(item->ID);
    }
    (void)events;

    FishRunner& restarted = Restart();
    EXPECT_EQ(User().money(), money) << "doubles read back exactly";
    EXPECT_EQ(User().exp(), exp);
    EXPECT_EQ(User().UserLevel(), 3);
    EXPECT_EQ(User().Dollar(), 12.34);
    EXPECT_EQ(User().Ticket(), 4);
    EXPECT_TRUE(restarted.buffs->isActive) << "level 2 was reached";
    EXPECT_TRUE(restarted.fields[1].isOpen);
    EXPECT_EQ(restarted.fields[0].fishTypes[1].SeenAdTimes(), 1);
    std::vector<std::string> reopened;
    for (LevelItem* item : LevelItem::items) {
        if (item->isOpen && !item->ID.empty()) reopened.push_back(item->ID);
    }
    EXPECT_EQ(reopened, open);
    EXPECT_EQ(restarted.fields[0].additions.CurrentIndex(), 2);
    EXPECT_EQ(restarted.fields[0].fishTypes[0].levels.CurrentIndex(), 1);
}

TEST_F(SaveRestoreTest, AnHourOfPlayEarnsAndKeepsEverythingFinite)
{
    FishRunner& runner = Load();
    runner.IsSpecialUser(true);
    LocalData::Set("CanGetTicket", std::int32_t{1});
    // Tickets go only to persons on screen, so together with the two settings above this lets them
    // appear during the hour.
    for (auto& field : runner.fields) {
        for (auto& seat : field->seats)
            for (auto& person : seat->persons) person->inScreen = true;
    }
    double start = User().money();
    for (int minute = 0; minute < 60; ++minute) {
        Run(runner, 60, 0.1);
        // A greedy player: the cheapest purchase it can afford.
        FishField& f1 = runner.fields[0];
        // The results are ignored: a purchase refused in this minute is simply tried again in the
        // next.
        f1.seats.UpgradeByMoney();
        f1.catchSpeeds.UpgradeByMoney();
        f1.additions.UpgradeByMoney();
        User().UpgradeLevel();
        runner.OnTouchWater(f1);
        runner.OnTouchGround(f1);
    }
    EXPECT_GT(User().money() + 1, start);
    EXPECT_GT(User().exp(), 1000);
    EXPECT_GE(User().UserLevel(), 2);
    EXPECT_TRUE(std::isfinite(User().money()));
    // The taps are reported about once a minute. One report fewer than the 60 minutes is accepted,
    // as the last may fall just past the end of the run.
    EXPECT_GE(host.Actions("touch").size(), 59u);
    for (auto& [key, text] : store.texts) EXPECT_EQ(text.find("NaN"), std::string::npos) << key;
}
