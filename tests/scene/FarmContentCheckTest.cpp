// The packer's farm rules on the real farm templates and configuration, and on broken copies of them.
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/packer/FarmCheck.h"

namespace {

nlohmann::json Load(const std::string& relative)
{
    std::ifstream in(std::string(POND_SOURCE_ROOT) + "/" + relative);
    return nlohmann::json::parse(in);
}

// Returns a reference so that an edit changes the document itself. A missing name throws, so a
// renamed node stops the test instead of leaving a case that edits nothing.
nlohmann::json& ChildNamed(nlohmann::json& node, const std::string& name)
{
    for (auto& c : node["children"])
        if (c.value("name", "") == name) return c;
    throw std::runtime_error("no child " + name);
}

// Joins the problems into one text, one "where: message" per line, used both for searching and as
// failure output.
std::string All(const packer::Problems& problems)
{
    std::string s;
    for (auto& [where, message] : problems) s += where + ": " + message + "\n";
    return s;
}

class FarmContentCheck : public ::testing::Test {
protected:
    nlohmann::json config = Load("content/config/config.json");
    // Tells the check whether a skeleton exists by trying to open its source file, so no bundle
    // has to be built first.
    std::function<bool(const std::string&)> skeletons = [](const std::string& name) {
        return std::ifstream(std::string(POND_SOURCE_ROOT) + "/content/spine/" + name + ".skeleton.json").good();
    };
};

TEST_F(FarmContentCheck, EveryFarmTemplatePasses)
{
    for (int n = 1; n <= 5; ++n) {
        const std::string name = "FishFarm" + std::to_string(n);
        const auto problems =
            packer::CheckFarmTemplate(name, Load("content/prefab/" + name + ".template.json"), &config, skeletons);
        EXPECT_TRUE(problems.empty()) << name << "\n" << All(problems);
    }
}

TEST_F(FarmContentCheck, EachMistakeIsReported)
{
    using Edit = std::function<void(nlohmann::json & farm, nlohmann::json & config)>;
    auto water = [](nlohmann::json& f) -> nlohmann::json& { return ChildNamed(f, "Water"); };
    // The nodes under FishingLines count from Level0, while the messages count farm levels from 1:
    // lines(f, 2) is reported as farm level 3.
    auto lines = [](nlohmann::json& f, int level) -> nlohmann::json& {
        return ChildNamed(ChildNamed(f, "FishingLines"), "Level" + std::to_string(level));
    };
    const struct {
        const char* what;
        Edit edit;
        const char* expected;
    } cases[] = {
        {"a road of one point",
         [&](nlohmann::json& f, nlohmann::json&) {
             // Keeps just the first point, one short of the two a road needs.
             auto& road = lines(f, 2)["children"][0]["components"][0]["roadPoints"];
             road.erase(road.begin() + 1, road.end());
         },
         "road 1 of farm level 3 needs two points or more"},
        {"an outline of two corners",
         [&](nlohmann::json& f, nlohmann::json&) {
             // The outlines under Area count from 0 as well, so Level1 is farm level 2. Two
             // corners are left.
             auto& corners = ChildNamed(ChildNamed(water(f), "Area"), "Level1")["children"];
             corners.erase(corners.begin() + 2, corners.end());
         },
         "the water outline of farm level 2 needs three corners or more"},
        {"no spawn points",
         [&](nlohmann::json& f, nlohmann::json&) {
             // Unlike the node names, the keys of spawnPoints are the farm levels themselves: "4"
             // is farm level 4.
             ChildNamed(water(f), "Fishs")["components"][0]["spawnPoints"].erase("4");
         },
         "farm level 4 has no spawn points"},
        {"too few roads",
         [&](nlohmann::json& f, nlohmann::json&) {
             // Dropping the road at index 3 leaves three roads for the four seats of farm level 1.
             auto& roads = lines(f, 0)["children"];
             roads.erase(roads.begin() + 3);
         },
         "farm level 1 has 3 road(s) for 4 seats that can be open"},
        {"more roads than seats",
         [&](nlohmann::json&, nlohmann::json& c) {
             // This mistake is made in the configuration: cutting the seats to 14 leaves them
             // fewer than the 16 roads the template has at level 4.
             auto& seats = c["fields"][0]["seats"];
             seats.erase(seats.begin() + 14, seats.end());
         },
         "farm level 4 has 16 roads but the farm has only 14 seats"},
        {"an avatar without skeleton",
         [&](nlohmann::json&, nlohmann::json& c) { c["fields"][0]["avatars"].push_back("nobody"); },
         "avatar \"nobody\" of field 1 has no skeleton \"nobody_SkeletonData\" in bundle spine"},
    };
    for (const auto& c : cases) {
        // Each case edits a freshly loaded farm and its own copy of the configuration, so one
        // mistake can't carry over into the next case.
        nlohmann::json farm = Load("content/prefab/FishFarm1.template.json");
        nlohmann::json document = config;
        c.edit(farm, document);
        const std::string found = All(packer::CheckFarmTemplate("FishFarm1", farm, &document, skeletons));
        // Looks for the expected text anywhere in the report, since one edit may break more than
        // one rule.
        EXPECT_NE(found.find(c.expected), std::string::npos) << c.what << "\n" << found;
    }
    // A template that isn't a farm is passed over: even an empty object under the name "Seat"
    // gives no problems.
    EXPECT_TRUE(packer::CheckFarmTemplate("Seat", nlohmann::json::object(), &config, skeletons).empty());
}

}  // namespace
