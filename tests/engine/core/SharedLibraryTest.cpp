// An optional library says plainly why it cannot be used: not there at all, or there without an entry point.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/SharedLibrary.h"

namespace {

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

}  // namespace
