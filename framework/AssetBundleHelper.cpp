#include "framework/AssetBundleHelper.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "framework/ResourceManager.h"

namespace framework {
namespace {

struct Memo {
    std::unordered_map<std::string, std::string> lower{{"StreamingAssets", "StreamingAssets"}};
    std::unordered_map<std::string, std::vector<std::string>> dependencies;
    std::unordered_map<int, std::string> intToString;
    std::unordered_map<std::string, std::string> stringToAB;
    std::shared_ptr<engine::AssetBundleManifest> manifest;
};

Memo& TheMemo()
{
    static Memo memo;
    return memo;
}

const std::vector<std::string> kNoDependencies;

}  // namespace

const std::string& AssetBundleHelper::BundleNameToLower(const std::string& name)
{
    auto& lower = TheMemo().lower;
    auto it = lower.find(name);
    if (it != lower.end()) return it->second;
    std::string text = name;
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.emplace(name, std::move(text)).first->second;
}

const std::vector<std::string>& AssetBundleHelper::GetDependencies(const std::string& assetBundleName)
{
    Memo& memo = TheMemo();
    auto it = memo.dependencies.find(assetBundleName);
    if (it != memo.dependencies.end()) return it->second;
    ResourceManager* manager = ResourceManager::Instance;
    // Neither editor mode nor a missing manifest is remembered: the lists must not stay empty once loading is real.
    if ((manager && manager->IsEditorMode) || !memo.manifest) return kNoDependencies;
    return memo.dependencies.emplace(assetBundleName, memo.manifest->GetAllDependencies(assetBundleName)).first->second;
}

std::vector<std::string> AssetBundleHelper::GetSortedDependencies(const std::string& assetBundleName)
{
    return SortDependencies(assetBundleName, [](const std::string& name) -> const std::vector<std::string>& {
        return GetDependencies(name);
    });
}

std::vector<std::string> AssetBundleHelper::SortDependencies(const std::string& assetBundleName,
                                                             const DependencyLookup& dependencies)
{
    // Weights by a depth-first walk: every name on the path gains the number of dependencies of the one visited.
    std::vector<std::string> order;  // names in the order they were first entered
    std::unordered_map<std::string, long long> weight;
    std::vector<std::string> path;

    std::function<void(const std::string&)> visit = [&](const std::string& name) {
        path.push_back(name);
        const std::vector<std::string> deps = dependencies(name);
        for (const std::string& onPath : path) {
            if (weight.emplace(onPath, 0).second) order.push_back(onPath);
            weight[onPath] += static_cast<long long>(deps.size());
        }
        for (const std::string& d : deps) {
            if (std::find(path.begin(), path.end(), d) != path.end())
                throw std::runtime_error("包有循环依赖，请重新标记: " + name + " " + d);
            visit(d);
        }
        path.pop_back();
    };
    visit(assetBundleName);

    std::stable_sort(order.begin(), order.end(),
                     [&](const std::string& a, const std::string& b) { return weight[a] < weight[b]; });

    // The weights alone can put a bundle before one it depends on (a shared dependency reached along many
    // paths outweighs its dependants). Keep the weight order, but hold each bundle back until its dependencies
    // are placed: the first bundle in weight order whose dependencies are all placed goes next.
    std::vector<std::string> result;
    result.reserve(order.size());
    std::unordered_set<std::string> placed;
    std::vector<bool> done(order.size(), false);
    while (result.size() < order.size()) {
        bool progressed = false;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (done[i]) continue;
            const std::vector<std::string>& deps = dependencies(order[i]);
            bool ready = std::all_of(deps.begin(), deps.end(), [&](const std::string& d) {
                return placed.count(d) || weight.find(d) == weight.end();
            });
            if (!ready) continue;
            done[i] = true;
            placed.insert(order[i]);
            result.push_back(order[i]);
            progressed = true;
            break;
        }
        if (!progressed) break;  // cannot happen after the cycle check; never loop for ever
    }
    return result;
}

const std::string& AssetBundleHelper::IntToString(int value)
{
    auto& map = TheMemo().intToString;
    auto it = map.find(value);
    if (it != map.end()) return it->second;
    return map.emplace(value, std::to_string(value)).first->second;
}

const std::string& AssetBundleHelper::StringToAB(const std::string& name)
{
    auto& map = TheMemo().stringToAB;
    auto it = map.find(name);
    if (it != map.end()) return it->second;
    return map.emplace(name, name + kBundleExtension).first->second;
}

const std::string& AssetBundleHelper::IntToAB(int value) { return StringToAB(IntToString(value)); }

const std::shared_ptr<engine::AssetBundleManifest>& AssetBundleHelper::Manifest() { return TheMemo().manifest; }

void AssetBundleHelper::SetManifest(std::shared_ptr<engine::AssetBundleManifest> manifest)
{
    Memo& memo = TheMemo();
    if (memo.manifest != manifest) memo.dependencies.clear();
    memo.manifest = std::move(manifest);
}

void AssetBundleHelper::ClearCaches()
{
    Memo& memo = TheMemo();
    memo = Memo{};
}

}  // namespace framework
