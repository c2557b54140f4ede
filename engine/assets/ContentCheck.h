#pragma once
// Content checks that both the packer and the bundle loader run, each over its own view of the content: the
// packer over the source files, the loader over the loaded bundles. A bundle edited or damaged after packing is
// then refused as the packer would have refused its source.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AssetType.h"

namespace engine {

class ObjectTemplate;

struct ContentProblem {
    std::string where;  // a JSON pointer into the asset, may be empty
    std::string message;
};
using ContentProblems = std::vector<ContentProblem>;

// What a check may ask about the content around the asset it checks.
class ContentView {
public:
    virtual ~ContentView() = default;
    // The type of asset `name` in bundle `bundle`; none when either is missing.
    virtual std::optional<AssetType> TypeOf(const std::string& bundle, const std::string& name) const = 0;
    virtual bool AtlasHasSprite(const std::string& bundle, const std::string& atlas,
                                const std::string& sprite) const = 0;
    // Whether the bundles `bundle` depends on are known (a loader without a manifest does not know them).
    virtual bool KnowsDependencies() const = 0;
    // Every bundle `bundle` depends on, directly or through others.
    virtual std::vector<std::string> DependenciesOf(const std::string& bundle) const = 0;
    // The JSON document of a text asset (such as the configuration), or null when there is none or it is no JSON.
    virtual const nlohmann::json* Document(const std::string& bundle, const std::string& name) const = 0;
};

// Why an asset of bundle `bundle` may not name `ref` ("" when it may): the asset must be in `bundle` or in a
// bundle it depends on, and be there: an atlas with the sprite for "bundle:atlas/sprite", any asset for
// "bundle:name".
struct AssetRef;
std::string ReferenceProblem(const std::string& bundle, const AssetRef& ref, const ContentView& view);

// ReferenceProblem for every asset a template names.
ContentProblems CheckTemplateReferences(const std::string& bundle, const ObjectTemplate& parsed,
                                        const ContentView& view);

// The template as a JSON document of the authored form (name, tag, active, transform, components, children).
// With `fieldsOf`, only components of those types keep their fields (the others their type) and no object its
// transform: a farm's meshes are most of its bytes, and no rule reads them.
nlohmann::json TemplateDocument(const ObjectTemplate& parsed, const std::set<std::string>* fieldsOf = nullptr);

// The content rules of the game itself on its templates (the farms', say), registered once at start-up by the
// game and run by the packer and the loader alike.
struct ContentRules {
    using Applies = std::function<bool(std::string_view templateName)>;
    using Rule = std::function<ContentProblems(const std::string& templateName, const nlohmann::json& document,
                                               const ContentView& view)>;
    // `fieldsRead`: the component types whose fields the rule reads (it sees the others' types only).
    static void AddTemplateRule(Applies applies, Rule rule, std::set<std::string> fieldsRead = {});
    static bool HasTemplateRule(std::string_view templateName);
    // The component types whose fields the rules of that template read.
    static std::set<std::string> FieldsRead(std::string_view templateName);
    static ContentProblems CheckTemplate(const std::string& templateName, const nlohmann::json& document,
                                         const ContentView& view);
    static void Clear();
};

}  // namespace engine
