// An optional library says plainly why it cannot be used: not there at all, or there without an entry point.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/SharedLibrary.h"

// libm's "llround" and "llrint", named once each after the prefix "ll"; the second table also asks for "llfloor",
// which libm lacks.
#define ROUNDING_ENTRY_POINTS(X)  \
    X(long long, round, (double)) \
    X(long long, rint, (double))
#define ROUNDING_AND_MISSING_ENTRY_POINTS(X) ROUNDING_ENTRY_POINTS(X) X(long long, floor, (double))

namespace {

struct Rounding {
    POND_ENTRY_POINTS(ROUNDING_ENTRY_POINTS)
};
struct RoundingAndMissing {
    POND_ENTRY_POINTS(ROUNDING_AND_MISSING_ENTRY_POINTS)
};

using engine::SharedLibrary;
using ::testing::HasSubstr;

TEST(SharedLibraryTest, BindsEntryPointsOrSaysWhyTheLibraryCannotBeUsed)
{
    double (*cosine)(double) = nullptr;
    SharedLibrary math("libm.so.6", "libm");
    math.Bind("cos", cosine);
    EXPECT_EQ(math.Error(), "");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);

    void (*missing)() = nullptr;
    void (*later)() = nullptr;
    math.Bind("no_such_entry_point", missing);
    math.Bind("another_missing_one", later);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(math.Error(), "libm is too old: it has no no_such_entry_point") << "the first one missing is named";

    SharedLibrary absent("libpondkeeper-absent.so.9", "the absent library");
    absent.Bind("anything", missing);
    EXPECT_EQ(missing, nullptr);
    EXPECT_THAT(absent.Error(), HasSubstr("the absent library is not available: "));
}

// A table named once in a list is bound symbol by symbol, and the first one missing is named with its library.
TEST(SharedLibraryTest, EntryPointListsAreBoundByPrefixAndNameOrSayWhichIsMissing)
{
    int furtherChecks = 0;
    std::string error;
    const Rounding* rounding = engine::OpenEntryPoints<Rounding>("libm.so.6", "libm", "ll", &error, [&](Rounding&) {
        ++furtherChecks;
        return std::string();
    });
    ASSERT_NE(rounding, nullptr) << error;
    EXPECT_EQ(rounding->round(2.5), 3);
    EXPECT_EQ(rounding->rint(-4.0), -4);
    EXPECT_EQ(engine::OpenEntryPoints<Rounding>("libm.so.6", "libm", "ll", nullptr), rounding) << "opened once";
    EXPECT_EQ(furtherChecks, 1);

    const RoundingAndMissing* missing =
        engine::OpenEntryPoints<RoundingAndMissing>("libm.so.6", "libm", "ll", &error, [&](RoundingAndMissing&) {
            ++furtherChecks;
            return std::string();
        });
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(error, "libm is too old: it has no llfloor");
    EXPECT_EQ(furtherChecks, 1) << "no further check of a library without all its entry points";
}

}  // namespace
