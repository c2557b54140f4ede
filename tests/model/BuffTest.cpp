/*
 * Runs a loaded game model through simulated time and checks when buffs are offered, how long they
 * last and what a taken buff does. A test loads either a plain model or one whose level unlocks
 * were first written to the store, advances it with Run, then reads states, timers and recorded
 * host events. Offer sequences are gathered through the state callback, so the subscription has to
 * be made before time runs.
 */
#include <set>

#include "ModelTestSupport.h"

class BuffTest : public ModelTest {
protected:
    // Stores l2 up to the given level as "upgrade", so level 4 writes l2, l3 and l4. The running
    // model is destroyed and LocalData reset before the new load, so references to an earlier
    // runner are dead after this call.
    FishRunner& LoadAtLevel(int level, const std::function<void(OJson&)>& edit = {})
    {
        for (int i = 2; i <= level; ++i) store.texts["l" + std::to_string(i)] = "upgrade";
        FishRunner::DestroyInstance();
        LocalData::Reset();
        store.Plug();
        return Load(edit);
    }

    // The buffs offered over `seconds`, in order; offers lapse untaken.
    std::vector<std::string> Offers(FishRunner& runner, double seconds)
    {
        std::vector<std::string> shown;
        for (Buff* buff : runner.buffs->randomBuffPool) {
            buff->onBuffStateChange.Add([&shown](Buff& b) {
                // Lapses and uses call back too; just the change into BuffShow is an offer.
                if (b.state == Buff::BuffShow) shown.push_back(b.type);
            });
        }
        Run(runner, seconds, 0.5);
        return shown;
    }
};

TEST_F(BuffTest, NothingTicksBeforeLevelTwo)
{
    FishRunner& runner = Load();
    EXPECT_FALSE(runner.buffs->isActive);
    runner.buffs->priceAddition->Use();
    EXPECT_TRUE(runner.buffs->priceAddition->IsActive());
    EXPECT_EQ(host.Actions("use-buff-priceAddition").size(), 1u);
    // 200 s is over three times the 60 s on the timer, so a ticking buff would have ended long
    // before.
    Run(runner, 200, 1);
    EXPECT_TRUE(runner.buffs->priceAddition->IsActive()) << "kept until the manager runs";
    EXPECT_EQ(runner.buffs->priceAddition->timer.countDown, 60);
}

TEST_F(BuffTest, ReachingLevelTwoOffersSuperManAtOnce)
{
    FishRunner& runner = Load();
    User().exp(1000);
    ASSERT_TRUE(User().UpgradeLevel());
    BuffSystem& buffs = *runner.buffs;
    EXPECT_TRUE(buffs.isActive);
    // No time is run after the upgrade, so the level-up itself makes this offer.
    EXPECT_EQ(buffs.superMan->state, Buff::BuffShow);
    EXPECT_EQ(buffs.superMan->timer.countDown, 15);
    EXPECT_EQ(buffs.lastShowBuff, buffs.superMan.get());
    EXPECT_GE(buffs.timer.countDown, 20);
    EXPECT_LT(buffs.timer.countDown, 40);
    EXPECT_TRUE(host.Has("show-buff-superMan"));
}

TEST_F(BuffTest, RestartWithLevelTwoStoredOffersAfterThirtySeconds)
{
    FishRunner& runner = LoadAtLevel(2);
    EXPECT_TRUE(runner.buffs->isActive);
    EXPECT_EQ(runner.buffs->timer.countDown, 30);
    // Stops one half-second step short of the 30 s; the one-second run after it crosses that mark.
    auto shown = Offers(runner, 29.5);
    EXPECT_TRUE(shown.empty());
    shown = Offers(runner, 1);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(BuffTest, OffersAlternateAndRainbowJoinsFromLevelFour)
{
    for (int level : {2, 4}) {
        SCOPED_TRACE(level);
        FishRunner& runner = LoadAtLevel(level);
        // With a 15 s offer and a pause below 40 s, a round takes under 55 s, so 3000 s leaves
        // ample room for 30 offers.
        auto shown = Offers(runner, 3000);
        ASSERT_GE(shown.size(), 30u);
        std::set<std::string> kinds(shown.begin(), shown.end());
        if (level == 2)
            EXPECT_EQ(kinds, (std::set<std::string>{"superMan", "moneyCase"}));
        else
            EXPECT_EQ(kinds, (std::set<std::string>{"superMan", "moneyCase", "rainbow"}));
        for (std::size_t i = 1; i < shown.size(); ++i)
            EXPECT_NE(shown[i], shown[i - 1]) << "never the same buff twice in a row";
        FishRunner::DestroyInstance();
    }
}

TEST_F(BuffTest, OfferCanFallOnAnActivePoolBuff)
{
    // 1000 s outlasts the 16 + 56 s run below, so superMan cannot leave the active state by
    // running out.
    FishRunner& runner = LoadAtLevel(2, [](OJson& doc) { doc["buffs"]["superMan"]["actTime"] = 1000.0; });
    BuffSystem& buffs = *runner.buffs;
    buffs.superMan->ChangeState(Buff::BuffShow);
    buffs.superMan->Use();
    // Shown last so that moneyCase is lastShowBuff; with two kinds at level 2 and no repeats, the
    // next offer has to be superMan.
    buffs.moneyCase->ChangeState(Buff::BuffShow);
    ASSERT_EQ(buffs.lastShowBuff, buffs.moneyCase.get());
    Run(runner, 16, 0.5);  // the moneyCase offer lapses and re-arms the pause
    ASSERT_EQ(buffs.moneyCase->state, Buff::BuffHide);
    ASSERT_TRUE(buffs.superMan->IsActive());
    Run(runner, 56, 0.5);
    EXPECT_EQ(buffs.superMan->state, Buff::BuffShow)
        << "the taken superMan is offered again and leaves the active state";
}

TEST_F(BuffTest, PriceAdditionTakenAgainAddsCoverTime)
{
    FishRunner& runner = LoadAtLevel(2);
    PriceAdditionBuff& buff = *runner.buffs->priceAddition;
    int changes = 0;
    buff.onBuffStateChange.Add([&](Buff&) { changes++; });
    buff.Use();
    Run(runner, 40, 0.5);
    ASSERT_DOUBLE_EQ(buff.timer.countDown, 20);
    // 40 of the 60 s are gone, so taking it again gives 20 + 60 = 80, for the countdown and the
    // total alike.
    buff.Use();
    EXPECT_DOUBLE_EQ(buff.timer.countDown, 80);
    EXPECT_DOUBLE_EQ(buff.timer.totalTime, 80);
    EXPECT_EQ(host.Actions("cover-buff-priceAddition"), (std::vector<std::string>{"cover-buff-priceAddition,80"}));
    EXPECT_EQ(changes, 1) << "a cover calls no callback";
    Run(runner, 80, 0.5);
    EXPECT_EQ(buff.state, Buff::BuffHide);
    EXPECT_EQ(buff.NowAddition(), 1);
}

TEST_F(BuffTest, MoneyCasePaysTenLevelAwardBases)
{
    FishRunner& runner = Load();
    double base = User().LevelAwardBase();
    ASSERT_GT(base, 0);
    runner.buffs->moneyCase->Use();
    EXPECT_DOUBLE_EQ(User().money(), 100 + 10 * base);
    EXPECT_TRUE(runner.buffs->moneyCase->IsActive());
}

TEST_F(BuffTest, SuperManPicksUpToFiveSeatsPerOpenFarm)
{
    FishRunner& runner = Load();
    auto openAll = [](FishField& field) {
        field.isOpen = true;
        for (auto& seat : field.seats) seat->isOpen = true;
    };
    openAll(runner.fields[0]);  // 6 seats
    openAll(runner.fields[1]);  // 3 seats
    openAll(runner.fields[2]);  // 2 seats
    auto count = [&] {
        int n = 0;
        for (auto& field : runner.fields) {
            for (auto& seat : field->seats) n += seat->persons[0]->IsSuperMan();
        }
        return n;
    };
    runner.buffs->superMan->Use();
    EXPECT_EQ(count(), 5 + 3 + 2);
    EXPECT_TRUE(runner.buffs->superMan->IsActive());
    // The marks must be cleared first, or count() would include those from the first use.
    for (auto& field : runner.fields) {
        for (auto& seat : field->seats) seat->persons[0]->IsSuperMan(false);
    }
    // The third farm is still open but lies behind the closed one, so the result is 5 and not 5 +
    // 2.
    runner.fields[1].isOpen = false;
    runner.buffs->superMan->Use();
    EXPECT_EQ(count(), 5) << "a closed farm ends the walk";
}
