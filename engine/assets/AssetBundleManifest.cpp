/*
 * Turns the manifest's JSON into a list of entries and answers dependency queries from that list.
 * Parse checks the shape of the text step by step and passes the finished list to the constructor,
 * and ToJson writes the same shape back. The queries look names up with a linear scan in Find and
 * return copies, so a result stays usable after the manifest is gone.
 */
#include "engine/assets/AssetBundleManifest.h"

#include <set>

#include "engine/assets/BundleError.h"
#include "engine/core/JsonDepth.h"

namespace engine {

AssetBundleManifest::AssetBundleManifest(std::vector<Entry> entries, std::string bundle, std::string name)
    : Asset(std::move(bundle), std::move(name), AssetType::Manifest), entries_(std::move(entries))
{
}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Parse(const AssetData& data)
{
    // Only builds the error; each caller throws it. The path in `why` points at the faulty
    // element, as in "/bundles/2/name".
    auto fail = [&](const std::string& why) {
        return BundleError(BundleErrorKind::DecodeFailed, data.bundle, data.name, data.path, "bad manifest: " + why);
    };
    if (std::string deep = JsonDepthProblem(data.Text()); !deep.empty()) throw fail(deep);
    // The last argument turns parser exceptions off: bad text gives a discarded value, which
    // becomes a BundleError below.
    nlohmann::json doc = nlohmann::json::parse(data.Text(), nullptr, false);
    if (doc.is_discarded()) throw fail("not valid JSON");
    // The order matters: operator[] on a non-const object would insert a null for an absent key,
    // so contains() is asked first.
    if (!doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_array())
        throw fail("/bundles: expected a list");
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < doc["bundles"].size(); ++i) {
        const auto& item = doc["bundles"][i];
        std::string where = "/bundles/" + std::to_string(i);
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string())
            throw fail(where + "/name: expected a text");
        Entry entry{item["name"].get<std::string>(), {}};
        // An absent key means no dependencies, but a key that is present must hold a list, so null
        // is refused.
        if (item.contains("dependencies")) {
            const auto& deps = item["dependencies"];
            if (!deps.is_array()) throw fail(where + "/dependencies: expected a list");
            for (std::size_t d = 0; d < deps.size(); ++d) {
                if (!deps[d].is_string())
                    throw fail(where + "/dependencies/" + std::to_string(d) + ": expected a text");
                entry.dependencies.push_back(deps[d].get<std::string>());
            }
        }
        entries.push_back(std::move(entry));
    }
    return std::make_shared<AssetBundleManifest>(std::move(entries), data.bundle, data.name);
}

nlohmann::json AssetBundleManifest::ToJson() const
{
    nlohmann::json bundles = nlohmann::json::array();
    for (const Entry& entry : entries_) bundles.push_back({{"name", entry.name}, {"dependencies", entry.dependencies}});
    return {{"bundles", bundles}};
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const
{
    std::vector<std::string> names;
    for (const Entry& entry : entries_) names.push_back(entry.name);
    return names;
}

bool AssetBundleManifest::Contains(const std::string& bundle) const { return Find(bundle) != nullptr; }

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(const std::string& bundle) const
{
    const Entry* entry = Find(bundle);
    return entry ? entry->dependencies : std::vector<std::string>{};
}

// Walks the graph depth first with its own stack. With a -> [b, c], b -> [d] and the manifest
// order d, b, c, a, the query for a reaches c, b, d and returns d, b, c.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundle) const
{
    std::set<std::string> reached;
    std::vector<std::string> reachOrder;
    std::vector<std::string> stack{bundle};
    while (!stack.empty()) {
        std::string current = std::move(stack.back());
        stack.pop_back();
        const Entry* entry = Find(current);
        // An unknown name leads nowhere further, yet it stays in `reached` and is listed at the
        // end.
        if (!entry) continue;
        for (auto it = entry->dependencies.rbegin(); it != entry->dependencies.rend(); ++it) {
            // Skipping `bundle` keeps it out of its own result in a cycle such as a -> b -> a. The
            // failed insert stops a name from being pushed twice, which is what ends the loop.
            if (*it == bundle || !reached.insert(*it).second) continue;
            reachOrder.push_back(*it);
            stack.push_back(*it);
        }
    }
    std::vector<std::string> result;
    for (const Entry& entry : entries_)
        if (reached.count(entry.name)) result.push_back(entry.name);
    for (const std::string& name : reachOrder)
        if (!Find(name)) result.push_back(name);
    return result;
}

// With duplicate names the first entry wins. The pointer is into entries_, so it must not outlive
// the manifest.
const AssetBundleManifest::Entry* AssetBundleManifest::Find(const std::string& bundle) const
{
    for (const Entry& entry : entries_)
        if (entry.name == bundle) return &entry;
    return nullptr;
}

}  // namespace engine
