/*
 * Turns JSON into a tree of nodes, proves it by building it once in a scratch world, then builds
 * objects from it on request. ParseNode checks shapes and names against the component registry;
 * field values are checked when BuildNode passes them to their setters, and object references are
 * settled once the whole tree exists. mutex_ guards the fields, which a background thread may pack
 * as MessagePack after a large template is instantiated; a build unpacks them first under that
 * lock. The World::Instantiate overloads hold hooks during a build, then ask for compaction and
 * refresh the tree.
 */
#include "engine/core/ObjectTemplate.h"

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <condition_variable>
#include <deque>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& source, const std::string& where, const std::string& message)
{
    // The root's JSON pointer is the empty string, so a message about the root itself carries no
    // "(at ...)" part.
    throw TemplateError(source + ": " + message + (where.empty() ? "" : " (at " + where + ")"));
}

// Field values are moved out of `j` into the node: a template is parsed once and its text's tree is not kept.
void ParseNode(nlohmann::json& j, ObjectTemplate::Node& node, const std::string& where, const std::string& objectPath,
               const std::string& source)
{
    auto& registry = ComponentRegistry::Instance();
    if (!j.is_object()) Fail(source, where, "an object must be a JSON object, got " + JsonKind(j));
    node.where = where;
    auto name = j.find("name");
    if (name == j.end() || !name->is_string()) Fail(source, where, "an object needs a \"name\" text");
    node.name = name->get<std::string>();
    // Used in messages only, and starts with the root's name: "Fish", then "Fish/body". NodePath
    // and object references leave the root's name out.
    const std::string path = objectPath.empty() ? node.name : objectPath + "/" + node.name;
    // nlohmann's default object is a sorted map, so keys arrive in alphabetical order and not as
    // written. A branch must not count on another key having been read, which is why "name" is
    // fetched before the loop.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        nlohmann::json& v = it.value();
        if (key == "name") continue;
        if (key == "tag") {
            if (!v.is_string()) Fail(source, where + "/tag", "object \"" + path + "\": \"tag\" must be a text");
            node.tag = v.get<std::string>();
        } else if (key == "active") {
            if (!v.is_boolean())
                Fail(source, where + "/active", "object \"" + path + "\": \"active\" must be true or false");
            node.active = v.get<bool>();
        } else if (key == "transform") {
            if (!v.is_object())
                Fail(source, where + "/transform", "object \"" + path + "\": \"transform\" must be an object");
            // Plain Transform stands unless a "type" entry names another one.
            node.transformType = registry.Find(std::string_view("Transform"));
            node.transformFields = nlohmann::json::object();
            for (auto f = v.begin(); f != v.end(); ++f) {
                if (f.key() == "type") {
                    if (!f.value().is_string())
                        Fail(source, where + "/transform/type",
                             "object \"" + path + "\": transform type must be a text");
                    const ComponentTypeInfo* t = registry.Find(std::string_view(f.value().get<std::string>()));
                    if (!t)
                        Fail(source, where + "/transform/type",
                             "object \"" + path + "\": unknown component \"" + f.value().get<std::string>() + "\"");
                    if (!t->isTransform)
                        Fail(source, where + "/transform/type",
                             "object \"" + path + "\": \"" + t->name + "\" is not a transform");
                    node.transformType = t;
                } else {
                    // Stored unchecked for now: "position" sorts before "type", so the transform
                    // type that must own the field may not be known yet.
                    node.transformFields[f.key()] = std::move(f.value());
                }
            }
            // Runs after the loop above so that the names are checked against the final transform
            // type. BuildNode dereferences FindField's result on the strength of this check.
            for (auto f = node.transformFields.begin(); f != node.transformFields.end(); ++f)
                if (!node.transformType->FindField(f.key()))
                    Fail(source, where + "/transform/" + f.key(),
                         "object \"" + path + "\": " + node.transformType->name + " has no field \"" + f.key() + "\"");
        } else if (key == "components") {
            if (!v.is_array())
                Fail(source, where + "/components", "object \"" + path + "\": \"components\" must be a list");
            for (std::size_t i = 0; i < v.size(); ++i) {
                const std::string at = where + "/components/" + std::to_string(i);
                nlohmann::json& c = v[i];
                if (!c.is_object()) Fail(source, at, "object \"" + path + "\": a component must be a JSON object");
                auto type = c.find("type");
                if (type == c.end() || !type->is_string())
                    Fail(source, at, "object \"" + path + "\": a component needs a \"type\" text");
                const ComponentTypeInfo* info = registry.Find(std::string_view(type->get<std::string>()));
                if (!info)
                    Fail(source, at + "/type",
                         "object \"" + path + "\": unknown component \"" + type->get<std::string>() + "\"");
                // Each node has exactly one transform type, kept apart from the component list, so
                // a second one must not slip in here.
                if (info->isTransform)
                    Fail(source, at + "/type",
                         "object \"" + path + "\": a transform goes in \"transform\", not in \"components\"");
                ObjectTemplate::ComponentNode cn;
                cn.type = info;
                cn.where = at;
                cn.fields = nlohmann::json::object();
                for (auto f = c.begin(); f != c.end(); ++f) {
                    if (f.key() == "type") continue;
                    if (f.key() == "enabled") {
                        if (!f.value().is_boolean())
                            Fail(source, at + "/enabled", "object \"" + path + "\": \"enabled\" must be true or false");
                        cn.enabled = f.value().get<bool>();
                        continue;
                    }
                    // The component type is already known here, unlike in the transform branch, so
                    // each name can be checked as it is met. BuildNode relies on this check too.
                    if (!info->FindField(f.key()))
                        Fail(source, at + "/" + f.key(),
                             "object \"" + path + "\": " + info->name + " has no field \"" + f.key() + "\"");
                    cn.fields[f.key()] = std::move(f.value());
                }
                node.components.push_back(std::move(cn));
            }
        } else if (key == "children") {
            if (!v.is_array())
                Fail(source, where + "/children", "object \"" + path + "\": \"children\" must be a list");
            for (std::size_t i = 0; i < v.size(); ++i) {
                ObjectTemplate::Node child;
                ParseNode(v[i], child, where + "/children/" + std::to_string(i), path, source);
                // Growing this vector moves the nodes, so their addresses settle only when parsing
                // is over. Built objects keep a pointer to their node, so the tree's shape must
                // not change after Parse.
                node.children.push_back(std::move(child));
            }
        } else {
            Fail(source, where + "/" + key, "object \"" + path + "\": unknown key \"" + key + "\"");
        }
    }
    // A node without a "transform" entry still needs a type, since BuildNode reads it; its fields
    // stay the empty object.
    if (!node.transformType) node.transformType = registry.Find(std::string_view("Transform"));
}

// Carries what the field setters need during one build: it resolves assets at once, queues object
// references until the tree is complete, and turns a FieldError into a TemplateError that names
// the place. One instance serves one Build or BuildCopy call.
class BuildContext : public FieldContext {
public:
    BuildContext(const std::string& source, AssetResolver* resolver, std::vector<ObjectTemplate::AssetUse>* uses)
        : source_(source), resolver_(resolver), uses_(uses)
    {
    }

    void ResolveObjectLater(std::string path, std::function<void(GameObject*)> assign) override
    {
        // The target may be a sibling or child that is not built yet. Location and pointer are
        // taken as text now, because site_ will describe another field by the time the reference
        // is resolved.
        deferred_.push_back({std::move(path), std::move(assign), Location(), Where()});
    }

    std::shared_ptr<Asset> ResolveAsset(const AssetRef& ref, const std::type_info& wanted) override
    {
        // Recorded before the resolver is looked at, so a parse without a resolver still lists the
        // references.
        if (uses_) uses_->push_back({ref, &wanted, Location(), Where()});
        // Without a resolver the field gets null and no error; with one, a null result is an
        // error.
        if (!resolver_) return nullptr;
        std::shared_ptr<Asset> asset = resolver_->Resolve(ref, wanted);
        if (!asset) throw FieldError("asset \"" + ref.ToString() + "\" not found");
        return asset;
    }

    // The field being applied. Its description is put together only for a message or a record: most fields
    // never need one, and a template builds thousands of them.
    void SetField(const GameObject& object, const std::string& typeName, const std::string& key,
                  const std::string& nodeWhere, const char* separator)
    {
        // Holds addresses and not copies, so the object and the strings passed in must outlive the
        // ApplyField call that follows.
        site_ = {&object, &typeName, &key, &nodeWhere, separator};
    }
    std::string Location() const
    {
        if (!site_.object) return "";
        return "object \"" + site_.object->Path() + "\" " + *site_.typeName + "." + *site_.key;
    }
    std::string Where() const { return site_.object ? *site_.nodeWhere + site_.separator + *site_.key : ""; }

    void ApplyField(const ComponentTypeInfo::FieldSetter& setter, Component& c, const nlohmann::json& value)
    {
        try {
            setter(c, value, *this);
        } catch (const FieldError& e) {
            // Only FieldError is given a location here; any other exception passes through
            // unchanged to the catch in Build or BuildCopy.
            Fail(source_, Where(), Location() + ": " + e.what());
        }
    }

    // For a copy of part of a template: paths under `prefix` lead into the copy, others into `outside`.
    void SetCopyOf(std::string prefix, GameObject* outside)
    {
        copyPrefix_ = std::move(prefix);
        copyOutside_ = outside;
        copying_ = true;
    }

    // Call once, after BuildNode has returned, with the object it made. Paths are relative to the
    // template's root, so for a copy of a part they must first be translated.
    void ResolveDeferred(GameObject* root)
    {
        for (auto& d : deferred_) {
            std::string_view path = d.path;
            // "." stands for the root, which is the empty path here, the same spelling NodePath
            // gives it.
            if (path == ".") path = {};
            GameObject* target = nullptr;
            if (!copying_) {
                target = root->Find(path);
            } else if (path == copyPrefix_) {
                // With the prefix "body", the path "body" is the copy's own top object.
                target = root;
            } else if (path.size() > copyPrefix_.size() && path.substr(0, copyPrefix_.size()) == copyPrefix_ &&
                       path[copyPrefix_.size()] == '/') {
                // With the prefix "body", "body/fin" becomes "fin" below the copy. The slash test
                // keeps "bodyguard" from passing as something inside "body".
                target = root->Find(path.substr(copyPrefix_.size() + 1));
            } else if (copyPrefix_.empty()) {
                // A copy of the whole template has an empty prefix, so every path leads into the
                // copy. The branch above misses this case, because it wants a slash right after
                // the prefix.
                target = root->Find(path);
            } else if (copyOutside_) {
                // The reference leaves the copied part, so it goes to the original instance. When
                // that instance's root was not found, target stays null and the build fails below.
                target = copyOutside_->Find(path);
            }
            if (!target) Fail(source_, d.where, d.location + ": no object at path \"" + d.path + "\" in this template");
            try {
                d.assign(target);
            } catch (const FieldError& e) {
                Fail(source_, d.where, d.location + ": " + e.what());
            }
        }
    }

private:
    struct Deferred {
        std::string path;
        std::function<void(GameObject*)> assign;
        std::string location;
        std::string where;
    };
    // A reference to the template's own sourceName_, so a context must not outlive its template.
    const std::string& source_;
    AssetResolver* resolver_;
    std::vector<ObjectTemplate::AssetUse>* uses_;
    std::vector<Deferred> deferred_;
    struct Site {
        const GameObject* object = nullptr;
        const std::string* typeName = nullptr;
        const std::string* key = nullptr;
        const std::string* nodeWhere = nullptr;
        const char* separator = "/";
    } site_;
    bool copying_ = false;
    std::string copyPrefix_;
    GameObject* copyOutside_ = nullptr;
};

// The path of `target` from the template root ("" for the root), or false when it is not in the tree.
bool NodePath(const ObjectTemplate::Node& at, const ObjectTemplate::Node* target, const std::string& path,
              std::string& out)
{
    // Nodes are matched by address and not by name, so a pointer from another template's tree
    // gives false.
    if (&at == target) {
        out = path;
        return true;
    }
    for (const auto& child : at.children)
        if (NodePath(child, target, path.empty() ? child.name : path + "/" + child.name, out)) return true;
    return false;
}

// `made` is set as soon as the object exists, so a failure further down can discard it.
GameObject* BuildNode(World& world, const ObjectTemplate::Node& node, GameObject* parent, BuildContext& ctx,
                      const std::shared_ptr<const ObjectTemplate>& source, GameObject** made = nullptr)
{
    GameObject* g = world.CreateGameObject(node.name, parent);
    if (made) *made = g;
    // Lets BuildCopy later find which template and which node this object came from.
    g->SetTemplateSource(source, &node);
    g->SetTag(node.tag);
    g->SetActive(node.active);
    Component* transform = g->GetTransform();
    // The object already has a transform; another type is made by its factory and added, and the
    // fields below then go to the component that AddComponent returns.
    if (node.transformType && node.transformType->type != std::type_index(typeid(Transform)))
        transform = g->AddComponent(node.transformType->factory());
    for (auto f = node.transformFields.begin(); f != node.transformFields.end(); ++f) {
        ctx.SetField(*g, node.transformType->name, f.key(), node.where, "/transform/");
        // FindField cannot give null here, because ParseNode rejected fields the type does not
        // have.
        ctx.ApplyField(*node.transformType->FindField(f.key()), *transform, f.value());
    }
    for (const auto& cn : node.components) {
        Component* c = g->AddComponent(cn.type->factory());
        c->SetEnabled(cn.enabled);
        for (auto f = cn.fields.begin(); f != cn.fields.end(); ++f) {
            ctx.SetField(*g, cn.type->name, f.key(), cn.where, "/");
            ctx.ApplyField(*cn.type->FindField(f.key()), *c, f.value());
        }
    }
    // Children come after their parent's components, and `made` is not passed on: the caller wants
    // only the top object.
    for (const auto& child : node.children) BuildNode(world, child, g, ctx, source);
    return g;
}

}  // namespace

std::shared_ptr<ObjectTemplate> ObjectTemplate::Parse(const nlohmann::json& document, std::string sourceName,
                                                      AssetResolver* resolver)
{
    // Before the copy below, which recurses.
    if (std::string deep = JsonDocumentDepthProblem(document); !deep.empty())
        throw TemplateError(sourceName + ": " + deep);
    return Parse(nlohmann::json(document), std::move(sourceName), resolver);
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::Parse(nlohmann::json&& document, std::string sourceName,
                                                      AssetResolver* resolver)
{
    // The const overload has checked already, but callers may come straight here, and ParseNode
    // recurses once per level of children.
    if (std::string deep = JsonDocumentDepthProblem(document); !deep.empty())
        throw TemplateError(sourceName + ": " + deep);
    // The constructor is private, which rules out make_shared. A shared_ptr must own the template
    // before Build runs, since Build calls shared_from_this.
    std::shared_ptr<ObjectTemplate> t(new ObjectTemplate());
    t->sourceName_ = std::move(sourceName);
    ParseNode(document, t->root_, "", "", t->sourceName_);
    t->name_ = t->root_.name;
    {
        // Counts the nodes with a stack of its own: a root with two children, one of which has a
        // child, gives 4. CompactLater compares this count with kCompactObjects.
        std::vector<const Node*> open{&t->root_};
        while (!open.empty()) {
            const Node* n = open.back();
            open.pop_back();
            ++t->objects_;
            for (const Node& c : n->children) open.push_back(&c);
        }
    }
    // Build it once in a scratch world, hooks never run: checks every value and reference.
    World scratch(WorldOptions{false});
    // With a null resolver this still checks plain values and object paths and fills assetUses_,
    // but does not look the assets up.
    t->Build(scratch, nullptr, resolver, &t->assetUses_);
    return t;
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::ParseText(std::string_view text, std::string sourceName,
                                                          AssetResolver* resolver)
{
    nlohmann::json document = ParseDocument(text, sourceName);
    return Parse(std::move(document), std::move(sourceName), resolver);
}

nlohmann::json ObjectTemplate::ParseDocument(std::string_view text, const std::string& sourceName)
{
    // Depth is judged on the raw text, before a tree is made from it.
    if (std::string deep = JsonDepthProblem(text); !deep.empty()) throw TemplateError(sourceName + ": " + deep);
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        throw TemplateError(sourceName + ": not valid JSON: " + e.what());
    }
}

GameObject* ObjectTemplate::Build(World& world, GameObject* parent, AssetResolver* resolver,
                                  std::vector<AssetUse>* uses) const
{
    // Held for the whole build, because Compact on the other thread empties the very fields being
    // read. The mutex is not recursive, so a setter or resolver called from here must not build
    // this same template or ask for its Root.
    std::lock_guard lock(mutex_);
    Expand();
    World::HookSuspension hold(world);
    BuildContext ctx(sourceName_, resolver, uses);
    GameObject* root = nullptr;
    try {
        // BuildNode fills `root` as soon as the top object exists, so the handler below can
        // discard a half-built tree; if creating it failed, root is null and there is nothing to
        // discard.
        BuildNode(world, root_, parent, ctx, shared_from_this(), &root);
        ctx.ResolveDeferred(root);
    } catch (...) {
        if (root) world.DiscardUnstarted(root);
        throw;
    }
    return root;
}

// Works from the node the original was built from and not from its current state, so changes made
// to the original since then do not show in the copy.
GameObject* ObjectTemplate::BuildCopy(World& world, const GameObject& original, GameObject* parent,
                                      AssetResolver* resolver) const
{
    std::lock_guard lock(mutex_);
    Expand();
    const auto* node = static_cast<const Node*>(original.SourceNode());
    std::string prefix;
    // NodePath does two jobs: it proves that the node belongs to this tree, and it yields the
    // prefix that SetCopyOf needs, such as "body/fin" or "" for the root.
    if (original.SourceTemplate().get() != this || !node || !NodePath(root_, node, "", prefix))
        throw TemplateError(sourceName_ + ": \"" + original.Path() + "\" was not built from this template");
    // The original instance's root: the nearest ancestor built from this template's root node.
    GameObject* instanceRoot = nullptr;
    // The search starts at the original itself, so copying a whole instance finds it at once. It
    // ends with null when the part no longer hangs below its instance's root; the copy then works
    // only if no reference leaves the part.
    for (GameObject* g = const_cast<GameObject*>(&original); g; g = g->Parent())
        if (g->SourceTemplate().get() == this && g->SourceNode() == &root_) {
            instanceRoot = g;
            break;
        }
    World::HookSuspension hold(world);
    BuildContext ctx(sourceName_, resolver, nullptr);
    ctx.SetCopyOf(prefix, instanceRoot);
    GameObject* root = nullptr;
    try {
        BuildNode(world, *node, parent, ctx, shared_from_this(), &root);
        ctx.ResolveDeferred(root);
    } catch (...) {
        if (root) world.DiscardUnstarted(root);
        throw;
    }
    return root;
}

namespace {

// Visits each node before its children, using a stack on the heap instead of recursion. The
// visitor may change a node's fields but not the `children` lists, since the stack holds pointers
// into them.
template <class Visit>
void EachNode(ObjectTemplate::Node& root, Visit&& visit)
{
    std::vector<ObjectTemplate::Node*> open{&root};
    while (!open.empty()) {
        ObjectTemplate::Node* n = open.back();
        open.pop_back();
        visit(*n);
        for (ObjectTemplate::Node& c : n->children) open.push_back(&c);
    }
}

// One thread compacting templates in the order asked, joined before the program ends.
class Compactor {
public:
    ~Compactor()
    {
        {
            std::lock_guard lock(mutex_);
            // Stopping does not drop work: Loop leaves only when the queue is empty, so templates
            // already pushed are still compacted before the join.
            stop_ = true;
        }
        ready_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    void Push(std::weak_ptr<const ObjectTemplate> t)
    {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(t));
            // Counts templates queued or being worked on, so Wait does not return while the last
            // one is still in hand.
            ++pending_;
            // The thread starts with the first push, so a run that compacts nothing has no extra
            // thread. The new thread waits in Loop for the lock held here.
            if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
        }
        ready_.notify_all();
    }
    void Wait()
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return pending_ == 0; });
    }

private:
    void Loop()
    {
        for (;;) {
            std::weak_ptr<const ObjectTemplate> next;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return stop_ || !queue_.empty(); });
                // Woken with nothing queued means that stop_ is set.
                if (queue_.empty()) return;
                next = std::move(queue_.front());
                queue_.pop_front();
            }
            // Runs without the queue's lock, so Push is not held up by a long compaction. A
            // template that has died in the meantime is skipped but still counted off below.
            if (auto t = next.lock()) t->Compact();
            std::lock_guard lock(mutex_);
            if (--pending_ == 0) {
#ifdef __GLIBC__
                // The parsed values were spread over the loading threads' heaps: give their pages back.
                malloc_trim(0);
#endif
                done_.notify_all();
            }
        }
    }
    std::mutex mutex_;
    std::condition_variable ready_, done_;
    std::deque<std::weak_ptr<const ObjectTemplate>> queue_;
    int pending_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

Compactor& TheCompactor()
{
    // Made on first use and destroyed at program exit, where the destructor joins the thread.
    static Compactor compactor;
    return compactor;
}

std::mutex askedMutex;
std::vector<std::weak_ptr<const ObjectTemplate>> asked;  // not yet handed to the compactor

}  // namespace

const ObjectTemplate::Node& ObjectTemplate::Root() const
{
    std::lock_guard lock(mutex_);
    Expand();
    return root_;
}

bool ObjectTemplate::IsCompact() const
{
    std::lock_guard lock(mutex_);
    return compact_;
}

void ObjectTemplate::Compact() const
{
    std::lock_guard lock(mutex_);
    // The same template can be queued twice. Packing again would replace the packed bytes with
    // those of the emptied fields, so the second call must stop here.
    if (compact_) return;
    // Only field values are packed. Nodes stay where they are, so the node pointers kept by built
    // objects remain valid, and names, types and paths can still be read.
    EachNode(root_, [](Node& n) {
        n.packedTransform = nlohmann::json::to_msgpack(n.transformFields);
        // Assigning a null value lets go of the parsed tree.
        n.transformFields = nlohmann::json();
        for (ComponentNode& c : n.components) {
            c.packedFields = nlohmann::json::to_msgpack(c.fields);
            c.fields = nlohmann::json();
        }
    });
    compact_ = true;
}

// The caller must hold mutex_, as Build, BuildCopy and Root do. Does nothing when the fields are
// already whole.
void ObjectTemplate::Expand() const
{
    if (!compact_) return;
    EachNode(root_, [](Node& n) {
        n.transformFields = nlohmann::json::from_msgpack(n.packedTransform);
        n.packedTransform = {};
        for (ComponentNode& c : n.components) {
            c.fields = nlohmann::json::from_msgpack(c.packedFields);
            c.packedFields = {};
        }
    });
    compact_ = false;
}

void ObjectTemplate::CompactLater() const
{
    // 299 objects stay as they are, 300 are compacted. The count is set in Parse and not changed
    // later, so it needs no lock.
    if (objects_ < kCompactObjects) return;
    {
        std::lock_guard lock(mutex_);
        // The inner block gives mutex_ back before askedMutex is taken, so the two are not held
        // together here.
        if (compact_) return;
    }
    std::lock_guard lock(askedMutex);
    // Two instantiations before the next CompactAsked leave two entries, which Compact tolerates.
    // The weak pointer does not keep an unused template alive.
    asked.push_back(weak_from_this());
}

void ObjectTemplate::CompactAsked()
{
    std::vector<std::weak_ptr<const ObjectTemplate>> now;
    {
        std::lock_guard lock(askedMutex);
        // Takes the whole list in one step, so the pushes below run without askedMutex and later
        // requests wait for the next call.
        now.swap(asked);
    }
    for (auto& t : now) TheCompactor().Push(std::move(t));
}

// Waits for templates already handed over by CompactAsked; those still waiting in `asked` are not
// counted.
void ObjectTemplate::WaitCompacted() { TheCompactor().Wait(); }

// World::Instantiate lives here, next to the builder.
GameObject* World::Instantiate(const ObjectTemplate& source, GameObject* parent, bool worldPositionStays)
{
    GameObject* root = nullptr;
    {
        HookSuspension hold(*this);
        if (worldPositionStays && parent) {
            // Built without a parent first, so that SetParent can work out the placement to keep
            // from the authored one.
            root = source.Build(*this, nullptr, resolver_);
            root->SetParent(parent, true);
        } else {
            root = source.Build(*this, parent, resolver_);
        }
    }
    // Must come after Build has returned, because CompactLater locks the mutex that Build holds.
    source.CompactLater();
    RefreshTree(root);
    return root;
}

GameObject* World::Instantiate(const ObjectTemplate& source, Vector3 position, const Quaternion& rotation,
                               GameObject* parent)
{
    GameObject* root = nullptr;
    {
        HookSuspension hold(*this);
        root = source.Build(*this, parent, resolver_);
        // Replaces the authored position and rotation while hooks are still held, so they first
        // run with the object in its final place.
        root->GetTransform()->SetPosition(position);
        root->GetTransform()->SetRotation(rotation);
    }
    source.CompactLater();
    RefreshTree(root);
    return root;
}

}  // namespace engine

namespace engine {

GameObject* World::Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays)
{
    const auto& source = original.SourceTemplate();
    // An object made in code has no node to build from again.
    if (!source)
        throw TemplateError("cannot copy \"" + original.Path() +
                            "\": only objects built from a template can be copied");
    GameObject* root = nullptr;
    {
        HookSuspension hold(*this);
        if (worldPositionStays && parent) {
            root = source->BuildCopy(*this, original, nullptr, resolver_);
            root->SetParent(parent, true);
        } else {
            // The copy takes the given parent, even null; it does not inherit the original's
            // parent.
            root = source->BuildCopy(*this, original, parent, resolver_);
        }
    }
    source->CompactLater();
    RefreshTree(root);
    return root;
}

GameObject* Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays)
{
    // The parent's world wins, so a copy can be made in a different world from the original's.
    World* w = parent ? parent->GetWorld() : original.GetWorld();
    return w->Instantiate(original, parent, worldPositionStays);
}

}  // namespace engine
