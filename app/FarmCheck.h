#pragma once
// Content rules for the farm templates "FishFarm1".."FishFarm5", checked against the configuration: every road has
// two points or more, every farm level has spawn points, a water outline of three corners or more and a "Wall"
// edge collider that keeps the fish in the pond, every level has a road for each seat that can be open at it and
// none for a seat the farm does not have, and every avatar the farm's field names has its skeleton. Each of these
// would otherwise fail only in play. The packer and the bundle loader both run them (app/FarmContentRules.h).
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace farmrules {

namespace farmcheck {

inline const nlohmann::json* Child(const nlohmann::json& node, const std::string& name, std::string& where)
{
    if (!node.is_object() || !node.contains("children") || !node["children"].is_array()) return nullptr;
    const auto& children = node["children"];
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i].is_object() && children[i].value("name", "") == name) {
            where += "/children/" + std::to_string(i);
            return &children[i];
        }
    return nullptr;
}

inline const nlohmann::json* Component(const nlohmann::json& node, const std::string& type)
{
    if (!node.is_object() || !node.contains("components") || !node["components"].is_array()) return nullptr;
    for (const auto& c : node["components"])
        if (c.is_object() && c.value("type", "") == type) return &c;
    return nullptr;
}

inline std::size_t ChildCount(const nlohmann::json& node)
{
    return node.is_object() && node.contains("children") && node["children"].is_array() ? node["children"].size() : 0;
}

}  // namespace farmcheck

using Problems = std::vector<std::pair<std::string, std::string>>;

// `config` is the configuration document (null when the content has none); `hasSkeleton` tells whether bundle
// "spine" holds a skeleton of that name. Problems as (JSON place, message); none for other templates.
inline Problems CheckFarmTemplate(const std::string& templateName, const nlohmann::json& root,
                                  const nlohmann::json* config,
                                  const std::function<bool(const std::string&)>& hasSkeleton)
{
    using namespace farmcheck;
    Problems problems;
    if (templateName.rfind("FishFarm", 0) != 0 || templateName.size() != 9) return problems;
    const int farm = templateName[8] - '0';
    if (farm < 1 || farm > 9) return problems;

    // The seats of this farm's field: how many exist, and how many can be open at each farm level.
    const nlohmann::json* field = nullptr;
    if (config && config->contains("fields") && (*config)["fields"].is_array() &&
        static_cast<int>((*config)["fields"].size()) >= farm)
        field = &(*config)["fields"][static_cast<std::size_t>(farm - 1)];
    int seatItems = -1;
    std::map<int, int> openAtLevel;
    if (field && field->contains("seats") && (*field)["seats"].is_array()) {
        seatItems = static_cast<int>((*field)["seats"].size());
        for (const auto& seat : (*field)["seats"]) {
            const int mapLevel = seat.value("mapLevel", 0);
            for (int level = mapLevel; level <= 4; ++level) ++openAtLevel[level];
        }
    }
    if (field && field->contains("avatars") && (*field)["avatars"].is_array()) {
        if ((*field)["avatars"].empty())
            problems.emplace_back("/", "field " + std::to_string(farm) + " of the configuration names no avatar");
        for (const auto& avatar : (*field)["avatars"])
            if (avatar.is_string() && !hasSkeleton(avatar.get<std::string>() + "_SkeletonData"))
                problems.emplace_back("/",
                                      "avatar \"" + avatar.get<std::string>() + "\" of field " + std::to_string(farm) +
                                          " has no skeleton \"" + avatar.get<std::string>() +
                                          "_SkeletonData\" in bundle spine");
    }

    std::string waterAt, areaAt, fishsAt, linesAt;
    const nlohmann::json* water = Child(root, "Water", waterAt);
    areaAt = fishsAt = waterAt;
    const nlohmann::json* area = water ? Child(*water, "Area", areaAt) : nullptr;
    if (!water) problems.emplace_back("/children", "farm has no \"Water\"");
    const nlohmann::json* fishs = water ? Child(*water, "Fishs", fishsAt) : nullptr;
    const nlohmann::json* lines = Child(root, "FishingLines", linesAt);
    if (!area) problems.emplace_back("/children", "farm has no \"Water/Area\" (the water outlines)");
    if (!fishs) problems.emplace_back("/children", "farm has no \"Water/Fishs\" (the fish school)");
    if (!lines) problems.emplace_back("/children", "farm has no \"FishingLines\"");
    const nlohmann::json* spawns = nullptr;
    if (fishs) {
        const nlohmann::json* school = Component(*fishs, "FishManager");
        if (school && school->contains("spawnPoints")) spawns = &(*school)["spawnPoints"];
    }
    for (int level = 1; level <= 4; ++level) {
        const std::string levelName = "Level" + std::to_string(level - 1);
        const std::string shown = "farm level " + std::to_string(level);
        if (area) {
            std::string where = areaAt;
            const nlohmann::json* outline = Child(*area, levelName, where);
            if (!outline || ChildCount(*outline) < 3)
                problems.emplace_back(outline ? where : areaAt,
                                      "the water outline of " + shown + " needs three corners or more");
        }
        if (water) {
            std::string where = waterAt;
            const nlohmann::json* levelWater = Child(*water, levelName, where);
            const nlohmann::json* wall = levelWater ? Child(*levelWater, "Wall", where) : nullptr;
            const nlohmann::json* edge = wall ? Component(*wall, "EdgeCollider2D") : nullptr;
            const bool closes = edge && edge->contains("points") && (*edge)["points"].is_array() &&
                (*edge)["points"].size() >= 2;
            if (!closes)
                problems.emplace_back(where, shown + " has no \"Water/" + levelName +
                                                 "/Wall\" edge collider of two points or more (the pond's wall)");
        }
        if (fishs) {
            const std::string key = std::to_string(level);
            const bool has = spawns && spawns->is_object() && spawns->contains(key) && (*spawns)[key].is_array() &&
                !(*spawns)[key].empty();
            if (!has) problems.emplace_back(fishsAt, shown + " has no spawn points");
        }
        if (!lines) continue;
        std::string where = linesAt;
        const nlohmann::json* levelLines = Child(*lines, levelName, where);
        const int count = levelLines ? static_cast<int>(ChildCount(*levelLines)) : 0;
        if (seatItems >= 0) {
            if (count < openAtLevel[level])
                problems.emplace_back(levelLines ? where : linesAt,
                                      shown + " has " + std::to_string(count) + " road(s) for " +
                                          std::to_string(openAtLevel[level]) + " seats that can be open");
            if (count > seatItems)
                problems.emplace_back(where,
                                      shown + " has " + std::to_string(count) + " roads but the farm has only " +
                                          std::to_string(seatItems) + " seats");
        }
        for (int i = 0; i < count; ++i) {
            const nlohmann::json& line = (*levelLines)["children"][static_cast<std::size_t>(i)];
            const nlohmann::json* road = Component(line, "FishingLine");
            const std::size_t points = road && road->contains("roadPoints") && (*road)["roadPoints"].is_array()
                ? (*road)["roadPoints"].size()
                : 0;
            if (points < 2)
                problems.emplace_back(where + "/children/" + std::to_string(i),
                                      "road " + std::to_string(i + 1) + " of " + shown + " needs two points or more");
        }
    }
    return problems;
}

}  // namespace farmrules
