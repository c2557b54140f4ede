/*
 * Checks the rules shared by the ordered lists of items that can be opened, with seats, fish kinds
 * and upgrade levels as samples. Unlock opens one item, stores the way it was opened under its ID,
 * and runs handlers. The lists choose which item comes next and whether money or an advert may
 * open it. A newly built model opens items again from the stored ways, so texts meant for loading
 * must be stored before Load or Restart.
 */
#include "ModelTestSupport.h"

class LevelItemTest : public ModelTest {};

TEST_F(LevelItemTest, CurrentAndNextAreComputedIndependently)
{
    FishRunner& runner = Load();
    auto& seats = runner.fields[0].seats;
    seats[1].isOpen = true;
    seats[3].isOpen = true;
    // Current is the highest open item and next is the lowest closed one. With 0, 1 and 3 open
    // they are 3 and 2, so next may lie below current.
    EXPECT_EQ(seats.CurrentIndex(), 3);
    EXPECT_EQ(seats.NextIndex(), 2);
    EXPECT_EQ(seats.Current(), &seats[3]);
    for (auto& seat : seats) seat->isOpen = true;
    EXPECT_EQ(seats.Next(), nullptr);
    User().money(1e12);
    EXPECT_FALSE(seats.CanOpenNext()) << "nothing left to open";
    for (auto& seat : seats) seat->isOpen = false;
    EXPECT_EQ(seats.Current(), nullptr);
    EXPECT_EQ(seats.CurrentIndex(), -1);
}

TEST_F(LevelItemTest, UnlockStoresTheWayCallsHandlersAndTracks)
{
    FishRunner& runner = Load();
    FieldSeat& seat = runner.fields[0].seats[1];
    std::vector<std::string> calls;
    // This handler list is static and outlives the runner, while the handler refers to a local
    // vector. It must be removed by its token before the test ends.
    auto token = LevelItem::OnLevelUpHandlers.Add([&](LevelItem& item) { calls.push_back("any:" + item.ID); });
    seat.OnOpen.Add([&](LevelItem& item) { calls.push_back("own:" + item.ID); });
    seat.Unlock("Normal");
    EXPECT_TRUE(seat.isOpen);
    EXPECT_EQ(store.texts["f1-s2"], "Normal");
    // Handlers common to all items run before those of the item itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"any:f1-s2", "own:f1-s2"}));
    EXPECT_TRUE(host.Has("open-Normal-f1-s2"));
    EXPECT_EQ(host.events.back().first, "open-Normal-f1-s2");

    host.events.clear();
    calls.clear();
    seat.Unlock("money");
    EXPECT_TRUE(host.events.empty()) << "an open item stays unchanged";
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(store.texts["f1-s2"], "Normal");

    FieldSeat& third = runner.fields[0].seats[2];
    third.Unlock("award");
    // The list was cleared above and this seat has no handler of its own, so the single call is
    // the common one.
    EXPECT_EQ(calls.size(), 1u) << "award runs the callbacks";
    EXPECT_TRUE(host.events.empty()) << "award is not tracked";
    LevelItem::OnLevelUpHandlers.Remove(token);
}

TEST_F(LevelItemTest, MoneyUpgradesSpendOrRefuse)
{
    FishRunner& runner = Load();
    // Needed before the refusals below, as their log lines are read with back(), which requires a
    // non-empty vector.
    CaptureDebugLog();
    auto& seats = runner.fields[0].seats;
    EXPECT_EQ(User().money(), 100);
    EXPECT_TRUE(seats.CanOpenNext());
    EXPECT_TRUE(seats.UpgradeByMoney()) << "exactly the money";
    EXPECT_EQ(User().money(), 0);
    EXPECT_EQ(store.texts["f1-s2"], "money");
    EXPECT_FALSE(seats.UpgradeByMoney());
    EXPECT_EQ(seats.CurrentIndex(), 1);
    // The two refusals differ only in their log text: this one asks to wait a little longer, the
    // later one says the item is already at the top level.
    EXPECT_EQ(debugLines.back(), "再等等");
    auto& levels = runner.fields[0].fishTypes[0].levels;
    for (auto& level : levels) level->isOpen = true;
    EXPECT_FALSE(levels.UpgradeByMoney());
    EXPECT_EQ(debugLines.back(), "已经升满");
}

TEST_F(LevelItemTest, AdvertUpgradeOpensTwoLevelsOrTheLastOne)
{
    FishRunner& runner = Load();
    auto& additions = runner.fields[0].additions;
    // Level 1 is open, so one advert opens levels 2 and 3. The lower is stored as Ad and the upper
    // as Jump, and only Ad counts as opened by advert.
    additions.UpgradeByAd();
    EXPECT_EQ(store.texts["f1-a2"], "Ad");
    EXPECT_EQ(store.texts["f1-a3"], "Jump");
    EXPECT_TRUE(additions[1].IsOpenedByAd());
    EXPECT_FALSE(additions[2].IsOpenedByAd());
    auto& speeds = runner.fields[0].createSpeeds;
    speeds.UpgradeByAd();
    EXPECT_TRUE(speeds[1].isOpen) << "with one level left the first still opens by advert";
    EXPECT_EQ(store.texts["f1-g2"], "Ad");
    speeds.UpgradeByAd();  // nothing left: no effect
}

TEST_F(LevelItemTest, WatchedAdvertsCountTowardsOpening)
{
    FishRunner& runner = Load();
    FishType& kind = runner.fields[0].fishTypes[1];
    ASSERT_EQ(kind.needAdTimes, 2);
    // One advert more than the two needed: the count does not stop at the requirement.
    for (int i = 0; i < 3; ++i) kind.AddSeenAd();
    EXPECT_EQ(host.Actions("seenAd-f1-k2"),
              (std::vector<std::string>{"seenAd-f1-k2,1", "seenAd-f1-k2,2", "seenAd-f1-k2,3"}));
    EXPECT_EQ(store.texts["f1-k2_Ad"], "3");
    EXPECT_TRUE(kind.CanOpenByAd());
    EXPECT_FALSE(kind.isOpen) << "an advert never opens an item by itself";
}

TEST_F(LevelItemTest, StoredWaysOpenItemsAtStartWithoutEvents)
{
    store.texts["f1-s2"] = "money";
    store.texts["f1-k2"] = "Ad";
    // An empty text counts as no stored way, so this seat stays closed.
    store.texts["f1-s3"] = "";
    FishRunner& runner = Load();
    EXPECT_TRUE(runner.fields[0].seats[1].isOpen);
    EXPECT_FALSE(runner.fields[0].seats[2].isOpen);
    EXPECT_TRUE(runner.fields[0].fishTypes[1].isOpen);
    for (auto& [name, content] : host.events)
        EXPECT_NE(name.rfind("open-", 0), 0u) << "restoring tracks nothing: " << name;
    // The static map must point into the model that is running now, not into an earlier one.
    EXPECT_EQ(LevelItem::itemsMap["f1-s2"], &runner.fields[0].seats[1]);

    FishRunner& fresh = Restart([](OJson&) {});
    (void)fresh;
    store.texts.clear();
    // Restart destroys the previous model, so references taken from it must not be used after this
    // call.
    FishRunner& clean = Restart();
    EXPECT_FALSE(clean.fields[0].seats[1].isOpen) << "without stored progress only the document's items are open";
    EXPECT_TRUE(clean.fields[0].seats[0].isOpen);
}

TEST_F(LevelItemTest, ItemWithoutIdOpensWithoutStoringUnderAnEmptyKey)
{
    FishRunner& runner = Load([](OJson& doc) { doc["fields"][0]["additions"][1]["ID"] = nullptr; });
    AdditionLevel& level = runner.fields[0].additions[1];
    EXPECT_TRUE(level.ID.empty());
    level.Unlock("money");
    level.AddSeenAd();
    EXPECT_TRUE(level.isOpen);
    // Uses count because operator[] would itself create the key. Without an ID the advert count
    // has no key either, and reads as 0.
    EXPECT_EQ(store.texts.count(""), 0u);
    EXPECT_EQ(store.texts.count("_Ad"), 0u);
    EXPECT_EQ(level.SeenAdTimes(), 0);
}

TEST_F(LevelItemTest, AdvertJumpOfferRules)
{
    FishRunner& runner = Load([](OJson& doc) {
        // A rate of 1 makes the chance always succeed, so the outcomes below depend on the level
        // rules alone.
        doc["constValue"]["RandomAdRate"] = 1.0;
        doc["constValue"]["RandomAdJump"] = 2;
        doc["constValue"]["RandomAdMinLevel"] = 0;
    });
    auto& seats = runner.fields[0].seats;  // six levels
    EXPECT_FALSE(seats.CanSeeAd()) << "current index 0 is at the minimum level";
    seats[1].isOpen = seats[2].isOpen = true;
    EXPECT_TRUE(seats.CanSeeAd());
    EXPECT_TRUE(host.Has("show-jump-f1-s3"));
    // The rule looks at the stored way, not at isOpen, so changing the text is enough to switch
    // it. Going through LocalData keeps its cache and the store in step.
    LocalData::Set("f1-s2", "Ad");
    EXPECT_FALSE(seats.CanSeeAd()) << "a level just below was opened by advert";
    LocalData::Set("f1-s2", "money");
    // The current index is now 4, and a jump of 2 would pass the last index, 5. From index 2 it
    // ended at 4.
    seats[3].isOpen = seats[4].isOpen = true;
    EXPECT_FALSE(seats.CanSeeAd()) << "too close to the top";
    runner.constValue->RandomAdRate = 0;
    seats[3].isOpen = seats[4].isOpen = false;
    EXPECT_FALSE(seats.CanSeeAd()) << "the chance failed";
    for (auto& seat : seats) seat->isOpen = false;
    // A minimum of -5 lets even the index -1 pass the level test, so the refusal comes from having
    // no open level at all.
    runner.constValue->RandomAdMinLevel = -5;
    runner.constValue->RandomAdRate = 1;
    EXPECT_FALSE(seats.CanSeeAd()) << "no open level";
}
