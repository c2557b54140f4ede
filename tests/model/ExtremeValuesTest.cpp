// Stored and configured values at the edges of their types: each clamps
// instead of overflowing (the sanitizer build traps any overflow here).
#include <limits>

#include "ModelTestSupport.h"

namespace {
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
}  // namespace

class ExtremeValuesTest : public ModelTest {};

TEST_F(ExtremeValuesTest, StoredCountsAtTheTopStayThere)
{
    store.texts["Ticket"] = std::to_string(kMax);
    store.texts["f1-s2_Ad"] = std::to_string(kMax);
    store.texts["DollarMax"] = "1e12";
    FishRunner& runner = Load();
    runner.IsSpecialUser(true);

    User().GiveLevelAward(1, 0.5, 1);
    EXPECT_EQ(User().Ticket(), kMax);
    ASSERT_FALSE(host.balances.empty());
    EXPECT_EQ(host.balances.back().second, kMax) << "a cap above 32 bits is reported as the largest";

    runner.fields[0].seats[1].AddSeenAd();
    EXPECT_EQ(runner.fields[0].seats[1].SeenAdTimes(), kMax);
    EXPECT_EQ(store.texts["f1-s2_Ad"], std::to_string(kMax));
}

TEST_F(ExtremeValuesTest, ConfiguredExtremesGiveSaneResults)
{
    FishRunner& runner = Load();
    runner.constValue->PersonGetFishMin = kMax - 1;
    runner.constValue->PersonGetFishMax = kMax;
    Person& person = *runner.fields[0].seats[0].persons[0];
    person.ResetCatchCount();
    EXPECT_GE(person.gotFishMax, kMax - 1);

    // Covered twice, the running count-down is far past any whole number.
    PriceAdditionBuff& price = *runner.buffs->priceAddition;
    price.coverTime = 1e19;
    price.Use();
    price.Use();
    price.Use();
    EXPECT_TRUE(price.IsActive());
    EXPECT_GT(price.timer.countDown, 1e19);
    EXPECT_TRUE(host.Has("cover-buff-priceAddition," + std::to_string(std::numeric_limits<long long>::max())));
}
