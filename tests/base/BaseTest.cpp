// The pieces the model and the engine share: clamping arithmetic, the JSON nesting limit and the list core that
// callback lists raise over a snapshot.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/JsonDepth.h"
#include "base/Saturate.h"
#include "base/SnapshotList.h"

using base::JsonDepthProblem;
using base::JsonDocumentDepthProblem;
using nlohmann::json;

namespace {
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
}  // namespace

TEST(Saturate, ClampsAtTheLimits)
{
    // One input with the expected result for both widths. Fractions are cut toward zero, so -2.9
    // gives -2. 2147483648.0 fits a long long but is one past the 32-bit range, so only asInt is
    // clamped. Infinity clamps like a large number and NaN becomes 0.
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
    // The negation of kMin is one more than kMax, so even 0 - kMin has to clamp.
    EXPECT_EQ(Saturate::Sub(0, kMin), kMax);
}

TEST(JsonDepth, CountsBracketsOutsideTextsOnly)
{
    // Depth may equal the limit but not exceed it. Brackets inside a text don't count, and an
    // escaped quote doesn't end the text. An escaped backslash does leave the next quote as the
    // end, so [[1]] after it counts and reaches depth 3. Surplus closing brackets don't go below
    // zero: after five of them, two opening ones still make 2.
    struct Case {
        std::string text;
        std::size_t limit;
        bool refused;
    };
    const Case cases[] = {
        {"[[1]]", 2, false},
        {"[[[1]]]", 2, true},
        {R"({"a": "[[[[[[[["})", 1, false},
        {R"({"a": "\"[[[", "b": [1]})", 2, false},
        {R"({"a": "\\", "b": [[1]]})", 2, true},
        {"]]]]][[", 2, false},
        {"", 0, false},
        {"1", 0, false},
        {"[]", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(!JsonDepthProblem(c.text, c.limit).empty(), c.refused);
        // Entries that aren't valid JSON, such as the empty text, can only go through the text
        // check. The rest must get the same verdict from the parsed document.
        if (auto parsed = json::parse(c.text, nullptr, false); !parsed.is_discarded()) {
            EXPECT_EQ(!JsonDocumentDepthProblem(parsed, c.limit).empty(), c.refused);
        }
    }
}

TEST(SnapshotList, ARaiseSeesTheEntriesItBeganWithWhateverTheyDoMeanwhile)
{
    base::SnapshotList<int> list;
    for (int i : {1, 2, 3, 2}) list.Append(i);
    std::vector<int> seen;
    list.ForEachInSnapshot([&](int& entry) {
        seen.push_back(entry);
        if (entry == 1) {
            list.Append(9);  // shows from the next raise on
            list.RemoveLast([](int e) { return e == 3; });  // still seen in this raise
        }
        // The nested raise takes its own snapshot of the list as it is now, 1, 2, 2, 9, which
        // gives 101, 102, 102, 109. The outer raise then goes on with its last old entry, 2.
        if (entry == 3) list.ForEachInSnapshot([&](int& inner) { seen.push_back(100 + inner); });
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 101, 102, 102, 109, 2}));
    EXPECT_EQ(list.Current(), (std::vector<int>{1, 2, 2, 9}));

    // The last equal entry goes, and only one; no match changes nothing.
    EXPECT_TRUE(list.RemoveLast([](int e) { return e == 2; }));
    EXPECT_EQ(list.Current(), (std::vector<int>{1, 2, 9}));
    EXPECT_FALSE(list.RemoveLast([](int e) { return e == 7; }));
    EXPECT_EQ(list.Count(), 3u);

    // A copy is a list of its own; a moved-from list is still usable.
    base::SnapshotList<int> copy = list;
    copy.Append(4);
    EXPECT_EQ(list.Current(), (std::vector<int>{1, 2, 9}));
    base::SnapshotList<int> moved = std::move(copy);
    EXPECT_EQ(moved.Count(), 4u);
    copy.Clear();
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(moved.Count(), 4u);
}
