/*
 * Joins the two farm checks into one engine content rule, which returns the problems of both in a
 * single list.
 */
#include "app/FarmContentRules.h"

#include "app/DecorationCheck.h"
#include "app/FarmCheck.h"
#include "engine/assets/ContentCheck.h"

void RegisterFarmContentRules()
{
    // A second registration would report each problem twice.
    static bool done = false;
    if (done) return;
    done = true;
    // Wider than CheckFarmTemplate's own name test: "FishFarm12" gets the decoration check only,
    // as the other one wants exactly nine characters.
    auto isFarm = [](std::string_view name) { return name.rfind("FishFarm", 0) == 0; };
    engine::ContentRules::AddTemplateRule(
        isFarm, [](const std::string& name, const nlohmann::json& document, const engine::ContentView& view) {
            engine::ContentProblems problems;
            for (auto& [where, message] : farmrules::CheckFarmDecorations(name, document))
                problems.push_back({where, message});
            // Holds `view` by reference, so it is good only during this call.
            auto hasSkeleton = [&view](const std::string& skeleton) {
                return view.TypeOf("spine", skeleton) == engine::AssetType::SkeletonData;
            };
            for (auto& [where, message] :
                 farmrules::CheckFarmTemplate(name, document, view.Document("config", "config"), hasSkeleton))
                problems.push_back({where, message});
            return problems;
        },
        {"FishManager", "FishingLine", "EdgeCollider2D"});
}
