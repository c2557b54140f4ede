// Stored and configured values at the edges of their types: each clamps
// instead of overflowing (the sanitizer build traps any overflow here).
#include <limits>

#include "ModelTestSupport.h"
#include "model/Saturate.h"

namespace {
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
}  // namespace

TEST(Saturate, ClampsAtTheLimits)
{
    struct Case {
        double value;
        long long asLong;
        std::int32_t asInt;
    };
    const Case cases[] = {
        {0.0, 0, 0},
        {-2.9, -2, -2},
        {2147483647.9, 2147483647, kMax},
        {2147483648.0, 2147483648LL, kMax},
        {-2147483649.0, -2147483649LL, kMin},
        {1e19, std::numeric_limits<long long>::max(), kMax},
        {-1e300, std::numeric_limits<long long>::min(), kMin},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<long long>::max(), kMax},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Saturate::FromDouble<long long>(c.value), c.asLong);
        EXPECT_EQ(Saturate::FromDouble<std::int32_t>(c.value), c.asInt);
    }
    EXPECT_EQ(Saturate::Add(kMax, 1), kMax);
    EXPECT_EQ(Saturate::Add(kMin, -1), kMin);
    EXPECT_EQ(Saturate::Add(5, -7), -2);
    EXPECT_EQ(Saturate::Sub(kMin, 1), kMin);
    EXPECT_EQ(Saturate::Sub(0, kMin), kMax);
}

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
