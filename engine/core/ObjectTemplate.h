#pragma once
// Object templates: object trees authored as JSON (see content/README.md for the format).
// Parse checks the whole template against the component registry (unknown component, unknown field, bad
// value, reference to a missing object, and with a resolver a missing or mistyped asset) and throws
// TemplateError naming the template, the object path and the field.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

class World;
class GameObject;

class ObjectTemplate : public Asset, public std::enable_shared_from_this<ObjectTemplate> {
public:
    // `sourceName` names the template in messages (for example "prefab:Fish" or a file path).
    static std::shared_ptr<ObjectTemplate> Parse(const nlohmann::json& document, std::string sourceName,
                                                 AssetResolver* resolver = nullptr);
    // Same, taking `document` apart instead of copying from it.
    static std::shared_ptr<ObjectTemplate> Parse(nlohmann::json&& document, std::string sourceName,
                                                 AssetResolver* resolver = nullptr);
    // The text's JSON document (no check against the registry; any thread). A syntax error or a document nested
    // too deep is a TemplateError.
    static nlohmann::json ParseDocument(std::string_view text, const std::string& sourceName);
    // Same from JSON text; a syntax error is a TemplateError too.
    static std::shared_ptr<ObjectTemplate> ParseText(std::string_view text, std::string sourceName,
                                                     AssetResolver* resolver = nullptr);

    // Every asset reference the template makes, with the C++ type its field wants and where it is: the packer
    // checks these against the content when it has no resolver of real assets.
    struct AssetUse {
        AssetRef ref;
        const std::type_info* wanted = nullptr;
        std::string location;  // object "Fish/body" SpriteRenderer.sprite
        std::string where;  // JSON pointer
    };
    const std::vector<AssetUse>& AssetUses() const { return assetUses_; }
    // A document of the template made where it was parsed, for the loader's content check to take once (so that
    // the frame that stores the bundle does not make it); null when none was made or it was taken.
    void KeepCheckDocument(nlohmann::json document) const
    {
        checkDocument_ = std::make_unique<nlohmann::json>(std::move(document));
    }
    std::unique_ptr<nlohmann::json> TakeCheckDocument() const { return std::move(checkDocument_); }

    const std::string& SourceName() const { return sourceName_; }
    std::string AssetTypeName() const override { return "template"; }

    // Builds the tree under parent with hooks held back; the caller runs them (World::Instantiate does).
    // Asset references go through `resolver` (null: left unset). Throws TemplateError, leaving nothing behind.
    GameObject* Build(World& world, GameObject* parent, AssetResolver* resolver,
                      std::vector<AssetUse>* uses = nullptr) const;
    // Builds again the part of this template that `original` (an object built from it) came from, as authored.
    // References to objects inside that part point into the copy; references outside it point to the original
    // instance's objects. Hooks held back as in Build.
    GameObject* BuildCopy(World& world, const GameObject& original, GameObject* parent, AssetResolver* resolver) const;

    struct ComponentNode {
        const ComponentTypeInfo* type = nullptr;
        bool enabled = true;
        nlohmann::json fields;  // the entry without "type" and "enabled"
        std::string where;  // JSON pointer of the entry
        std::vector<std::uint8_t> packedFields;  // `fields` as MessagePack while the template is compact
    };
    struct Node {
        std::string name;
        std::string tag = "Untagged";
        bool active = true;
        const ComponentTypeInfo* transformType = nullptr;
        nlohmann::json transformFields = nlohmann::json::object();
        std::vector<ComponentNode> components;
        std::vector<Node> children;
        std::string where;  // JSON pointer of the node
        std::vector<std::uint8_t> packedTransform;  // `transformFields` as MessagePack while compact
    };
    // The tree with its fields (made whole again first when compact). The reference is read without the lock: it
    // is for content checks, which run before the template is first instantiated and so before any compaction.
    const Node& Root() const;

    // A template of this many objects (a whole farm) is built once or twice a run: after it is instantiated its
    // fields are kept compact, off the main thread, and made whole again when it is next built.
    static constexpr int kCompactObjects = 300;
    int ObjectCount() const { return objects_; }
    // Whether its fields are held compact now (tests).
    bool IsCompact() const;
    // Keeps the fields as MessagePack (a fraction of the parsed values' memory); any thread.
    void Compact() const;
    // Asks that a template of kCompactObjects objects or more be compacted; CompactAsked starts the compaction of
    // those asked so far on a thread of its own (at a quiet point, not while the game starts), and WaitCompacted
    // returns once it is done (tests).
    void CompactLater() const;
    static void CompactAsked();
    static void WaitCompacted();

private:
    ObjectTemplate() = default;
    void Expand() const;
    std::string sourceName_;
    mutable std::mutex mutex_;  // the fields, compacted on another thread
    mutable bool compact_ = false;
    int objects_ = 0;
    mutable Node root_;
    std::vector<AssetUse> assetUses_;
    mutable std::unique_ptr<nlohmann::json> checkDocument_;
};

}  // namespace engine
