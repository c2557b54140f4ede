/*
 * Checks the two number-to-text paths of the model: the shortened display form with a suffix, and
 * the exact form that is parsed back to the same double. Most cases sit in tables whose rows pair
 * an input with the text expected. The random round trip resets and seeds the shared random source
 * first, so its values repeat from run to run. The last test switches the locale of the whole
 * process and has to put it back before it ends.
 */
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <locale>

#include "ModelTestSupport.h"
#include "model/NumberFormatter.h"
#include "model/NumberText.h"

namespace {
struct FormatCase {
    double num;
    int ndigits;
    const char* text;
};
}  // namespace

TEST(NumberFormatterTest, WorkedExamples)
{
    // Digits past ndigits are cut, not rounded: 1999 is 1.999 thousand and shows as 1.99k. Below
    // 1000 no decimals appear, whatever ndigits says, so 7.9 gives 7. With ndigits 0 the point
    // stays, as in 1.k. Because of the cutting, a scaled value a hair below a round number shows
    // as 999.99U or 249.999!.
    const FormatCase cases[] = {
        {0, 2, "0"},
        {7.9, 2, "7"},
        {999.99, 3, "999"},
        {1000, 2, "1.00k"},
        {1000, 3, "1.000k"},
        {1999, 2, "1.99k"},
        {12345, 2, "12.34k"},
        {123456, 2, "123.45k"},
        {1234567, 3, "1.234m"},
        {987654321, 2, "987.65m"},
        {1e12, 2, "1.00t"},
        {1.5e15, 3, "1.500q"},
        {1e18, 2, "1.00Q"},
        {1e21, 2, "1.00s"},
        {1e39, 2, "999.99U"},
        {1e42, 2, "1.00!"},
        {2.5e44, 3, "249.999!"},
        {1000, 0, "1.k"},
        {9.2233720368547758e18, 2, "9.22Q"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormatter::Format(c.num, c.ndigits), c.text) << c.num << " with " << c.ndigits;
}

TEST(NumberFormatterTest, NonFiniteAndNegativeAmountsAreTotal)
{
    EXPECT_EQ(NumberFormatter::Format(std::nan(""), 2), "0");
    EXPECT_EQ(NumberFormatter::Format(std::numeric_limits<double>::infinity(), 2), "0");
    EXPECT_EQ(NumberFormatter::Format(-12345, 2), "-12.34k");
    // The fraction is cut first, so nothing but zero is left, and it carries no minus sign.
    EXPECT_EQ(NumberFormatter::Format(-0.5, 2), "0");
}

namespace {
struct RoundTripCase {
    double value;
    const char* text;
};
}  // namespace

TEST(NumberTextTest, RoundTripForms)
{
    // The rows mark where the form changes: 123456789012345 is still plain while 1e15 takes an
    // exponent, and 0.0001 is plain while 1e-5 is not. The exponent has a sign and at least two
    // digits. A value gets 17 digits only when it needs them: 1/3 does, 0.1 does not.
    const RoundTripCase cases[] = {
        {1.0 / 3.0, "0.33333333333333331"},
        {1e21, "1E+21"},
        {1e-5, "1E-05"},
        {2.5e15, "2.5E+15"},
        {1e15, "1E+15"},
        {0.0001, "0.0001"},
        {0.1, "0.1"},
        {12.5, "12.5"},
        {-1, "-1"},
        {100, "100"},
        {123456789012345.0, "123456789012345"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::RoundTrip(c.value), c.text);
        auto back = NumberText::ParseDouble(c.text);
        ASSERT_TRUE(back.has_value()) << c.text;
        // NaN is unequal to itself, so EXPECT_EQ could not pass for that row.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(*back));
        else
            EXPECT_EQ(*back, c.value) << c.text;
    }
}

TEST(NumberTextTest, EveryDoubleReadsBackExactly)
{
    RandomUtil::ResetSource();
    RandomUtil::Seed(3);
    for (int i = 0; i < 2000; ++i) {
        // The first factor lies from -0.5 up to 0.5 and the exponent from -60 to 199, which covers
        // both signs and sizes up to 2^198.
        double v = std::ldexp(RandomUtil::Value() - 0.5, RandomUtil::RangeInt(-60, 200));
        auto back = NumberText::ParseDouble(NumberText::RoundTrip(v));
        ASSERT_TRUE(back);
        ASSERT_EQ(*back, v) << NumberText::RoundTrip(v);
    }
}

TEST(NumberTextTest, ParsersAcceptTheUsualFormsOnly)
{
    EXPECT_EQ(NumberText::ParseInt32(" -42 "), -42);
    EXPECT_EQ(NumberText::ParseInt32("+7"), 7);
    EXPECT_FALSE(NumberText::ParseInt32("abc"));
    EXPECT_FALSE(NumberText::ParseInt32("12.0"));
    // One more than the largest 32-bit value; it is refused, not wrapped or clamped.
    EXPECT_FALSE(NumberText::ParseInt32("2147483648"));
    EXPECT_EQ(NumberText::ParseBool(" TRUE "), true);
    EXPECT_EQ(NumberText::ParseBool("false"), false);
    EXPECT_FALSE(NumberText::ParseBool("yes"));
    EXPECT_FALSE(NumberText::ParseDouble("12,5"));
    EXPECT_FALSE(NumberText::ParseDouble("inf"));
    EXPECT_FALSE(NumberText::ParseDouble(""));
    // Too large for a double: the result is empty rather than infinity.
    EXPECT_FALSE(NumberText::ParseDouble("1e400"));
    EXPECT_EQ(NumberText::Fixed(12.5, 2), "12.50");
    EXPECT_EQ(NumberText::RoundHalfEven(2.5), 2);
    EXPECT_EQ(NumberText::RoundHalfEven(3.5), 4);
}

TEST(NumberTextTest, FormsDoNotDependOnTheProcessLocale)
{
    // scripts/setup makes this locale; a decimal comma in the C library and the C++ streams.
    const char* kCommaLocale = "de_DE.UTF-8";
    ASSERT_NE(std::setlocale(LC_ALL, kCommaLocale), nullptr) << kCommaLocale << " is not installed: run scripts/setup";
    std::locale previous = std::locale::global(std::locale(kCommaLocale));
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 12.5);
    // Without this probe the checks below could pass in a locale that uses a decimal point and
    // prove nothing. They are EXPECTs because an early return would skip the restoring of the
    // locale.
    EXPECT_STREQ(probe, "12,5") << "the locale is in force for the C library";
    EXPECT_EQ(std::strtod("0,5", nullptr), 0.5);

    EXPECT_EQ(NumberText::RoundTrip(12.5), "12.5");
    EXPECT_EQ(NumberText::RoundTrip(-0.1), "-0.1");
    EXPECT_EQ(NumberText::Fixed(1234.5, 2), "1234.50");
    EXPECT_EQ(NumberText::Int(-1234567), "-1234567");
    EXPECT_EQ(NumberText::ParseDouble("12.5"), 12.5);
    EXPECT_FALSE(NumberText::ParseDouble("12,5"));
    EXPECT_EQ(NumberText::ParseInt32("1234567"), 1234567);
    EXPECT_EQ(NumberFormatter::Format(1234567, 3), "1.234m");
    // Setting a named C++ locale also sets the C one, so the C library is put back last and ends
    // in "C" whatever the earlier C++ locale was.
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
}
