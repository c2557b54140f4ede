/*
 * Judges asset references and template documents, reporting problems as text instead of throwing
 * them. Reference checks ask a ContentView; the game's own rules sit in one process-wide list
 * behind a mutex. For the rules a template is first turned into JSON by TemplateDocument, which
 * can be cut down to the types FieldsRead names, and CheckTemplate then runs the rules that apply
 * on that document.
 */
#include "engine/assets/ContentCheck.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/core/ObjectTemplate.h"

namespace engine {

// The tests go from outside in and the first failure is the answer. With the dependencies known,
// "ui:icons/coin" used in bundle "farm" needs farm to depend on ui, ui to hold icons, icons to be
// an atlas, and the atlas to have coin.
std::string ReferenceProblem(const std::string& bundle, const AssetRef& ref, const ContentView& view)
{
    if (ref.bundle != bundle && view.KnowsDependencies()) {
        const std::vector<std::string> dependencies = view.DependenciesOf(bundle);
        if (std::find(dependencies.begin(), dependencies.end(), ref.bundle) == dependencies.end())
            return "\"" + ref.ToString() + "\" is in bundle \"" + ref.bundle + "\", which bundle \"" + bundle +
                "\" does not depend on";
    } else if (ref.bundle != bundle) {
        // Without the dependency lists the other bundle may simply not be loaded yet: nothing to tell.
        return "";
    }
    const std::optional<AssetType> type = view.TypeOf(ref.bundle, ref.name);
    if (!type) return "no asset \"" + ref.name + "\" in bundle \"" + ref.bundle + "\"";
    if (ref.subName.empty()) return "";
    if (*type != AssetType::SpriteAtlas)
        return "\"" + ref.bundle + ":" + ref.name + "\" is a " + std::string(AssetTypeName(*type)) + ", not an atlas";
    if (!view.AtlasHasSprite(ref.bundle, ref.name, ref.subName))
        return "atlas \"" + ref.bundle + ":" + ref.name + "\" has no sprite \"" + ref.subName + "\"";
    return "";
}

ContentProblems CheckTemplateReferences(const std::string& bundle, const ObjectTemplate& parsed,
                                        const ContentView& view)
{
    ContentProblems problems;
    for (const ObjectTemplate::AssetUse& use : parsed.AssetUses()) {
        std::string problem = ReferenceProblem(bundle, use.ref, view);
        if (!problem.empty())
            problems.push_back({use.where, use.location.empty() ? problem : use.location + ": " + problem});
    }
    return problems;
}

namespace {

nlohmann::json NodeDocument(const ObjectTemplate::Node& node, const std::set<std::string>* fieldsOf)
{
    nlohmann::json doc = nlohmann::json::object();
    doc["name"] = node.name;
    doc["tag"] = node.tag;
    doc["active"] = node.active;
    if (!fieldsOf && !node.transformFields.empty()) doc["transform"] = node.transformFields;
    nlohmann::json components = nlohmann::json::array();
    for (const ObjectTemplate::ComponentNode& c : node.components) {
        const std::string type = c.type ? c.type->name : std::string();
        // Without fieldsOf each component keeps its fields; with it, only the listed types do.
        // Fields that are not an object count as none.
        const bool withFields = c.fields.is_object() && (!fieldsOf || fieldsOf->count(type));
        nlohmann::json entry = withFields ? c.fields : nlohmann::json::object();
        // Set after the copy, so these two win over fields of the same name.
        entry["type"] = type;
        entry["enabled"] = c.enabled;
        components.push_back(std::move(entry));
    }
    doc["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (const ObjectTemplate::Node& child : node.children) children.push_back(NodeDocument(child, fieldsOf));
    doc["children"] = std::move(children);
    return doc;
}

struct RuleEntry {
    ContentRules::Applies applies;
    ContentRules::Rule rule;
    std::set<std::string> fieldsRead;
};

std::mutex& RulesMutex()
{
    static std::mutex m;
    return m;
}

// Read or change the list only with RulesMutex held.
std::vector<RuleEntry>& Rules()
{
    static std::vector<RuleEntry> rules;
    return rules;
}

// Returns copies, so the lock is released before a rule runs and a rule may itself call
// ContentRules. The applies functions do run under the lock, which is not recursive, so they must
// not.
std::vector<RuleEntry> RulesFor(std::string_view templateName)
{
    std::lock_guard lock(RulesMutex());
    std::vector<RuleEntry> found;
    for (const RuleEntry& r : Rules())
        if (r.applies(templateName)) found.push_back(r);
    return found;
}

}  // namespace

nlohmann::json TemplateDocument(const ObjectTemplate& parsed, const std::set<std::string>* fieldsOf)
{
    return NodeDocument(parsed.Root(), fieldsOf);
}

void ContentRules::AddTemplateRule(Applies applies, Rule rule, std::set<std::string> fieldsRead)
{
    // An empty function would throw when called, so such a rule is dropped silently.
    if (!applies || !rule) return;
    std::lock_guard lock(RulesMutex());
    Rules().push_back({std::move(applies), std::move(rule), std::move(fieldsRead)});
}

// The union over the matching rules, since they share one document: rules reading {Crop, Soil} and
// {Soil, Water} give {Crop, Soil, Water}.
std::set<std::string> ContentRules::FieldsRead(std::string_view templateName)
{
    std::set<std::string> all;
    for (const RuleEntry& r : RulesFor(templateName)) all.insert(r.fieldsRead.begin(), r.fieldsRead.end());
    return all;
}

bool ContentRules::HasTemplateRule(std::string_view templateName) { return !RulesFor(templateName).empty(); }

// Each matching rule runs even when an earlier one found something; problems come out in the order
// the rules were added.
ContentProblems ContentRules::CheckTemplate(const std::string& templateName, const nlohmann::json& document,
                                            const ContentView& view)
{
    ContentProblems problems;
    for (const RuleEntry& r : RulesFor(templateName)) {
        ContentProblems found = r.rule(templateName, document, view);
        problems.insert(problems.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    return problems;
}

void ContentRules::Clear()
{
    std::lock_guard lock(RulesMutex());
    Rules().clear();
}

}  // namespace engine
