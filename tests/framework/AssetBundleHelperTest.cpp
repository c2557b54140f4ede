/*
 * Checks the load order from SortDependencies, its failure on a cycle, and the helpers that turn
 * names and numbers into strings. The bundles are plain maps written in the tests, and Sort passes
 * them to the helper through a lookup callback, so no manifest or bundle file is read. A sorted
 * result is compared with an exact list and then tested against the rule that a bundle follows its
 * dependencies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "framework/AssetBundleHelper.h"

using namespace framework;

namespace {

using Deps = std::map<std::string, std::vector<std::string>>;

// Transitive lists, as the manifest gives them.
std::vector<std::string> Sort(const Deps& deps, const std::string& root)
{
    // Static because the callback returns a reference: the empty list has to outlive the call that
    // hands it out.
    static const std::vector<std::string> none;
    // The return type is spelled out to keep it a reference; a deduced one would copy the list.
    return AssetBundleHelper::SortDependencies(root, [&](const std::string& name) -> const std::vector<std::string>& {
        auto it = deps.find(name);
        return it == deps.end() ? none : it->second;
    });
}

struct SortCase {
    const char* what;
    Deps deps;
    std::string root;
    std::vector<std::string> expected;  // empty: only the dependency property is checked
};

}  // namespace

TEST(AssetBundleHelper, SortedDependenciesLoadEveryBundleAfterItsDependencies)
{
    const std::vector<SortCase> cases = {
        {"the documented example", {{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}, "a", {"c", "b", "a"}},
        {"no dependencies", {{"solo", {}}}, "solo", {"solo"}},
        {"diamond",
         {{"top", {"l", "r", "base"}}, {"l", {"base"}}, {"r", {"base"}}, {"base", {}}},
         "top",
         {"base", "l", "r", "top"}},
        // A shared dependency reached along many paths outweighs its dependants: X and Y weigh 5, Z 6.
        {"heavy shared dependency",
         {{"R", {"X", "Y", "Z", "Q1", "Q2"}},
          {"X", {"Z", "Q1", "Q2"}},
          {"Y", {"Z", "Q1", "Q2"}},
          {"Z", {"Q1", "Q2"}},
          {"Q1", {}},
          {"Q2", {}}},
         "R",
         {"Q1", "Q2", "Z", "X", "Y", "R"}},
        // Equal weights keep first-entry order, which puts b before d.
        {"tie across a dependency",
         {{"a", {"e", "b", "d", "c"}}, {"b", {"e", "d"}}, {"c", {"d", "e"}}, {"d", {"e"}}, {"e", {}}},
         "a",
         {"e", "d", "b", "c", "a"}},
        {"dependency missing from the manifest", {{"p", {"ghost"}}}, "p", {"ghost", "p"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto order = Sort(c.deps, c.root);
        EXPECT_EQ(order, c.expected);
        EXPECT_EQ(order.back(), c.root);
        for (std::size_t i = 0; i < order.size(); ++i) {
            auto it = c.deps.find(order[i]);
            // A name without an entry, such as ghost, has no list of its own to check, but p's
            // list still requires it to come first.
            if (it == c.deps.end()) continue;
            for (const auto& d : it->second) {
                // A dependency absent from the order gives pos == order.size(), which is above any
                // i, so it fails here too. For c, b, a the last pass has i = 2, with b at 1 and c
                // at 0.
                auto pos = std::find(order.begin(), order.end(), d) - order.begin();
                EXPECT_LT(std::size_t(pos), i) << order[i] << " comes before its dependency " << d;
            }
        }
    }
}

TEST(AssetBundleHelper, CycleFailsNamingTheTwoBundles)
{
    Deps deps{{"x", {"y"}}, {"y", {"x"}}};
    try {
        Sort(deps, "x");
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        // The exact text is compared, so the order of the names counts: starting from x, y is
        // named first.
        EXPECT_STREQ(e.what(), "包有循环依赖，请重新标记: y x");
    }
}

TEST(AssetBundleHelper, NamesAreLowerCasedExceptStreamingAssets)
{
    EXPECT_EQ(AssetBundleHelper::BundleNameToLower("PreFab"), "prefab");
    EXPECT_EQ(AssetBundleHelper::BundleNameToLower("AssetBundle"), "assetbundle");
    EXPECT_EQ(AssetBundleHelper::BundleNameToLower("StreamingAssets"), "StreamingAssets");
    EXPECT_EQ(AssetBundleHelper::IntToString(-42), "-42");
    EXPECT_EQ(AssetBundleHelper::IntToAB(7), "7");
    // Memoised: the same text object every time.
    EXPECT_EQ(&AssetBundleHelper::BundleNameToLower("PreFab"), &AssetBundleHelper::BundleNameToLower("PreFab"));
}
