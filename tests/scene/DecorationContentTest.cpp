// The shipped farm templates: the packer's decoration rule, and bars and balloon standing on ground at every level.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/packer/DecorationCheck.h"

namespace {

// The path is built from POND_SOURCE_ROOT, so the working directory doesn't matter. An unreadable
// file leaves the parser no input, and the parse error it throws fails the test.
nlohmann::json ReadJson(const std::string& relative)
{
    std::ifstream in(std::string(POND_SOURCE_ROOT) + "/" + relative);
    return nlohmann::json::parse(in);
}

// Returns a pointer into `parent`, valid only while that document lives and its children stay
// unchanged, or null when no direct child has the name.
const nlohmann::json* Child(const nlohmann::json& parent, const std::string& name)
{
    for (const auto& c : parent["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

// Even-odd test: a ray going right from the point flips the result at each edge it crosses. For
// the square (0,0) (2,0) (2,2) (0,2) and the point (1,1), the edge at x = 0 lies to the left and
// the one at x = 2 is crossed, so one flip gives inside.
bool Inside(double x, double y, const nlohmann::json& polygon)
{
    bool inside = false;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = polygon[i][0], yi = polygon[i][1], xj = polygon[j][0], yj = polygon[j][1];
        // The first half is false for a horizontal edge, so the division by yj - yi never sees
        // zero.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

TEST(FarmDecorationRule, EveryShippedFarmPassesAndEachMistakeIsNamed)
{
    for (int n = 1; n <= 5; ++n) {
        const std::string name = "FishFarm" + std::to_string(n);
        EXPECT_TRUE(packer::CheckFarmDecorations(name, ReadJson("content/prefab/" + name + ".template.json")).empty())
            << name;
    }
    nlohmann::json farm = ReadJson("content/prefab/FishFarm1.template.json");
    // Two of the three mistakes are edits in place; the third removes a child below, after this
    // loop, because erasing here would upset the iteration.
    for (auto& c : farm["children"]) {
        if (c["name"] == "Balloon") c["active"] = true;
        if (c["name"] == "SnackBar") c["components"] = nlohmann::json::array();
    }
    auto& children = farm["children"];
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]["name"] == "IceCreamBar") children.erase(i);
    const auto problems = packer::CheckFarmDecorations("FishFarm1", farm);
    std::vector<std::string> messages;
    for (auto& p : problems) messages.push_back(p.second);
    // The whole vector is compared, so the order of the messages counts as well as their text, and
    // an extra message fails too.
    EXPECT_EQ(messages,
              (std::vector<std::string>{"farm has no decoration \"IceCreamBar\"",
                                        "decoration \"SnackBar\" has no CarBar component",
                                        "decoration \"Balloon\" must start inactive"}));
    EXPECT_TRUE(packer::CheckFarmDecorations("Seat", nlohmann::json::object()).empty()) << "only farms are checked";
}

TEST(FarmDecorationPlaces, BarsAndBalloonStandOnGroundAtEveryFarmLevel)
{
    const nlohmann::json layouts = ReadJson("tools/farm_layouts.json");
    for (int n = 1; n <= 5; ++n) {
        const nlohmann::json farm = ReadJson("content/prefab/FishFarm" + std::to_string(n) + ".template.json");
        for (const char* decoration : {"IceCreamBar", "SnackBar", "Balloon"}) {
            const nlohmann::json* d = Child(farm, decoration);
            ASSERT_NE(d, nullptr) << n << decoration;
            const nlohmann::json* mark = nullptr;
            for (const auto& c : (*d)["components"])
                if (c["type"] == "FarmShowPositionMark") mark = &c;
            ASSERT_NE(mark, nullptr) << n << decoration;
            for (int level = 1; level <= 4; ++level) {
                // Positions are an array from 0, while the layout's levels are keyed by the
                // strings "1" to "4": level 3 reads positions[2] and levels["3"].
                const auto& p = (*mark)["positions"][level - 1];
                const auto& shore = layouts[std::to_string(n)]["levels"][std::to_string(level)]["shore"];
                // Standing on ground means lying outside the shore polygon of the same farm and
                // level.
                EXPECT_FALSE(Inside(p[0], p[1], shore)) << "farm " << n << " " << decoration << " level " << level;
                EXPECT_LE(std::abs(double(p[0])), 6.0) << "in view: farm " << n << " " << decoration;
            }
        }
    }
}

}  // namespace
