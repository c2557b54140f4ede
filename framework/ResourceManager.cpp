/*
 * Loads asset bundles with their dependencies, checks their content, caches their assets by name
 * and counts how often each bundle is in use. The synchronous and asynchronous paths both walk the
 * sorted dependency list and end in Store, which checks a bundle before recording it. `bundles`
 * holds the counted records, `resourceCache` the assets FindAsset hands out, and `loading` the
 * asynchronous loads still in flight; the first two are keyed by lower-cased bundle name and
 * change together. UnloadBundle walks the same list to give the counts back, so each load needs
 * its own unload.
 */
#include "framework/ResourceManager.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/assets/ContentCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "framework/AssetBundleHelper.h"
#include "framework/AssetBundleLoader.h"
#include "framework/PathHelper.h"

namespace framework {

// Resetting the pointer makes a second call skip the unload.
void ResourceManager::AssetBundleInfo::Dispose()
{
    if (AssetBundle) {
        AssetBundle->Unload(true);
        AssetBundle.reset();
    }
    name.clear();
    refCount = 0;
}

const std::shared_ptr<engine::AssetBundleManifest>& ResourceManager::AssetBundleManifestObject()
{
    // The manifest lives in AssetBundleHelper, not in this manager, so the dependency lookups
    // there and the accessors here see the same one.
    return AssetBundleHelper::Manifest();
}

void ResourceManager::SetAssetBundleManifestObject(std::shared_ptr<engine::AssetBundleManifest> manifest)
{
    AssetBundleHelper::SetManifest(std::move(manifest));
}

void ResourceManager::Awake()
{
    Instance = this;
    // Both loaders must exist before an asynchronous load, which throws when either one's Instance
    // is null.
    GetGameObject()->GetOrAddComponent<AssetBundleLoader>();
    GetGameObject()->GetOrAddComponent<AssetsLoader>();
    // Awake overwrites both folders and the editor flag, so Init or a change of mode takes effect
    // only when made afterwards.
    mainResourcePath = PathHelper::AppHotfixResPath();
    subResourcePath = PathHelper::AppResPath();
    IsEditorMode = false;
}

void ResourceManager::OnDestroy()
{
    // Leaves the pointer alone when another manager has since taken it over.
    if (Instance == this) Instance = nullptr;
}

void ResourceManager::Init(std::string main, std::string sub)
{
    mainResourcePath = std::move(main);
    subResourcePath = std::move(sub);
}

// The main folder wins when it holds the file, so a bundle there replaces the one of the same name
// in the sub folder. The sub path is returned without testing that the file exists; an invalid
// name gives an empty string.
std::string ResourceManager::BundleFile(const std::string& name) const
{
    // Names come from code and the manifest, but a name must still never step out of the bundle folder.
    if (!engine::AssetBundle::IsValidBundleName(name)) return {};
    std::filesystem::path main = std::filesystem::path(mainResourcePath) / name;
    std::error_code ec;
    // The error_code overload makes an unreadable path count as no file instead of throwing.
    if (!mainResourcePath.empty() && std::filesystem::is_regular_file(main, ec)) return main.string();
    return (std::filesystem::path(subResourcePath) / name).string();
}

namespace {

// The loaded bundles as the shared content checks see them; `checked` is the bundle being stored.
class LoadedView : public engine::ContentView {
public:
    explicit LoadedView(std::shared_ptr<engine::AssetBundle> checked) : checked_(std::move(checked)) {}

    // Empty when the bundle is not loaded or has no entry of that name.
    std::optional<engine::AssetType> TypeOf(const std::string& bundle, const std::string& name) const override
    {
        const auto& types = Types(bundle);
        auto it = types.find(name);
        if (it == types.end()) return std::nullopt;
        return it->second;
    }
    bool AtlasHasSprite(const std::string& bundle, const std::string& atlas, const std::string& sprite) const override
    {
        const std::string key = bundle + ":" + atlas;
        auto found = atlases_.find(key);
        // A failed lookup is cached as null too, so an atlas that many sprites refer to is looked
        // up and decoded at most once per view.
        if (found == atlases_.end()) {
            std::shared_ptr<engine::SpriteAtlas> decoded;
            if (TypeOf(bundle, atlas) == engine::AssetType::SpriteAtlas)
                decoded = Bundle(bundle)->LoadAsset<engine::SpriteAtlas>(atlas, engine::AssetType::SpriteAtlas);
            found = atlases_.emplace(key, std::move(decoded)).first;
        }
        return found->second && found->second->GetSprite(sprite);
    }
    bool KnowsDependencies() const override { return AssetBundleHelper::Manifest() != nullptr; }
    std::vector<std::string> DependenciesOf(const std::string& bundle) const override
    {
        return AssetBundleHelper::GetDependencies(AssetBundleHelper::BundleNameToLower(bundle));
    }
    // The pointer belongs to the view and stays valid as more documents are read, since std::map
    // does not move its elements. Null means no such entry, not a text asset, or not valid JSON.
    const nlohmann::json* Document(const std::string& bundle, const std::string& name) const override
    {
        const std::string key = bundle + ":" + name;
        if (auto it = documents_.find(key); it != documents_.end()) return it->second ? &*it->second : nullptr;
        // Creates the entry empty before any test, so each early return below leaves a remembered
        // failure and the text is not parsed again.
        std::optional<nlohmann::json>& doc = documents_[key];
        auto b = Bundle(bundle);
        const engine::AssetEntry* entry = b ? b->Find(name) : nullptr;
        if (!entry || entry->type != engine::AssetType::Text) return nullptr;
        auto text = b->LoadAsset<engine::TextAsset>(name, engine::AssetType::Text);
        if (!text) return nullptr;
        // The last argument turns off parse exceptions; bad text comes back as a discarded value.
        nlohmann::json parsed = nlohmann::json::parse(text->Text(), nullptr, false);
        if (parsed.is_discarded()) return nullptr;
        doc = std::move(parsed);
        return &*doc;
    }

private:
    std::shared_ptr<engine::AssetBundle> Bundle(const std::string& name) const
    {
        // The bundle under check answers for its own name first: Store has not recorded it yet,
        // and its content is what must be judged.
        if (checked_->Name() == name) return checked_;
        return engine::AssetBundle::FindLoadedNamed(name);
    }
    // The asset types of a bundle by name (the last entry of a name wins, as in the bundle), looked up once: a
    // bundle's templates name thousands of assets.
    const std::unordered_map<std::string, engine::AssetType>& Types(const std::string& bundle) const
    {
        auto it = types_.find(bundle);
        if (it != types_.end()) return it->second;
        // A bundle that is not loaded keeps an empty map, so asking again costs no second search.
        std::unordered_map<std::string, engine::AssetType>& types = types_[bundle];
        if (auto b = Bundle(bundle))
            for (const engine::AssetEntry& entry : b->Entries()) types[entry.name] = entry.type;
        return types;
    }

    std::shared_ptr<engine::AssetBundle> checked_;
    // Mutable because the const queries fill these caches. A view lasts for one CheckContent call,
    // so they do not outlive the set of bundles they describe.
    mutable std::map<std::string, std::unordered_map<std::string, engine::AssetType>> types_;
    mutable std::map<std::string, std::shared_ptr<engine::SpriteAtlas>> atlases_;
    mutable std::map<std::string, std::optional<nlohmann::json>> documents_;
};

// Frees the documents the rules read beside the frame: freeing a bundle's worth on the main thread took longer
// than checking it.
void FreeBeside(std::vector<std::unique_ptr<nlohmann::json>> documents)
{
    if (documents.empty()) return;
    try {
        // The thread owns the documents and touches nothing else, so it can be detached and nobody
        // has to wait for it.
        std::thread([spent = std::move(documents)]() mutable { spent.clear(); }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: they are freed here, as the thread's state goes.
    }
}

}  // namespace

// On what the bundle holds now: content edited or damaged after packing stops the load instead of playing wrongly.
void ResourceManager::CheckContent(const std::shared_ptr<engine::AssetBundle>& bundle, const engine::AssetList& assets)
{
    const LoadedView view(bundle);
    // Throwing ends the check at the first problem, which Store answers by unloading the bundle.
    // With `where` "a/b" and message "missing" the text is "at a/b: missing".
    auto fail = [&](const std::string& asset, const engine::ContentProblem& problem) {
        throw engine::BundleError(engine::BundleErrorKind::BadContent, bundle->Name(), asset, bundle->Path().string(),
                                  (problem.where.empty() ? "" : "at " + problem.where + ": ") + problem.message);
    };
    std::vector<std::unique_ptr<nlohmann::json>> read;  // freed beside the frame once all is checked
    for (const auto& asset : assets) {
        if (!asset) continue;
        if (auto parsed = std::dynamic_pointer_cast<engine::ObjectTemplate>(asset)) {
            // References come first; a template's own rule runs only when they are sound, and only
            // for names that have one.
            auto problems = engine::CheckTemplateReferences(bundle->Name(), *parsed, view);
            if (problems.empty() && engine::ContentRules::HasTemplateRule(asset->Name())) {
                const std::set<std::string> fields = engine::ContentRules::FieldsRead(asset->Name());
                // Made beside the parsing on the loading threads when it could be.
                std::unique_ptr<nlohmann::json> document = parsed->TakeCheckDocument();
                // Building it here covers templates that carry no prepared document, limited to
                // the fields the rule reads.
                if (!document) document = std::make_unique<nlohmann::json>(engine::TemplateDocument(*parsed, &fields));
                problems = engine::ContentRules::CheckTemplate(asset->Name(), *document, view);
                read.push_back(std::move(document));
            }
            if (!problems.empty()) fail(asset->Name(), problems.front());
        } else if (auto skeleton = std::dynamic_pointer_cast<engine::SkeletonData>(asset)) {
            for (const engine::SkinData& skin : skeleton->skins)
                for (const auto& [slot, attachments] : skin.attachments)
                    for (const auto& [name, attachment] : attachments) {
                        // An attachment fails either because its text does not parse as a
                        // reference or because the parsed reference has a problem in the view; an
                        // empty string means no problem.
                        const auto ref = engine::AssetRef::Parse(attachment.sprite);
                        const std::string problem = ref
                            ? engine::ReferenceProblem(bundle->Name(), *ref, view)
                            : "\"" + attachment.sprite + "\" is not a sprite reference \"bundle:atlas/sprite\"";
                        if (!problem.empty())
                            fail(asset->Name(),
                                 {"", "skin \"" + skin.name + "\", attachment \"" + name + "\": " + problem});
                    }
        } else if (auto atlas = std::dynamic_pointer_cast<engine::SpriteAtlas>(asset)) {
            // Texture sizes are sought only among the assets of this same load, so an atlas
            // texture from another bundle counts as absent.
            auto sizeOf = [&](const std::string& texture) -> std::optional<std::pair<int, int>> {
                for (const auto& a : assets)
                    if (auto t = std::dynamic_pointer_cast<engine::Texture>(a); t && t->Name() == texture)
                        return std::make_pair(t->Width(), t->Height());
                return std::nullopt;
            };
            auto faults = atlas->Check(sizeOf);
            if (!faults.empty()) fail(asset->Name(), {"", faults.front()});
        }
    }
    // Reached only when all assets pass; after a throw, `read` is freed on this thread as the
    // stack unwinds.
    FreeBeside(std::move(read));
}

// `key` must already be lower-cased, as it is used directly on `bundles`. On return the bundle has
// a record, new or counted once more; on a failed check neither map has changed.
void ResourceManager::Store(const std::string& key, std::shared_ptr<engine::AssetBundle> bundle,
                            const engine::AssetList& assets)
{
    auto it = bundles.find(key);
    if (it != bundles.end()) {
        // Loaded meanwhile by a synchronous load: count this load, keep the record.
        it->second->SetRefCount(it->second->RefCount() + 1);
        return;
    }
    try {
        // Checked before anything is cached, so FindAsset cannot hand out assets of a rejected
        // bundle.
        CheckContent(bundle, assets);
    } catch (...) {
        bundle->Unload(true);
        throw;
    }
    // When two assets share a name, the later one replaces the earlier in the cache.
    for (const auto& asset : assets)
        if (asset) AddResource(key, asset->Name(), asset);
    bundles[key] = std::make_shared<AssetBundleInfo>(key, std::move(bundle));
}

// The bundle itself is loaded only as an entry of the sorted list, and every entry gains one
// count. Returns null when no record exists afterwards, as in editor mode for a bundle not yet
// loaded.
std::shared_ptr<engine::AssetBundle> ResourceManager::LoadBundle(const std::string& assetBundleName)
{
    const std::string key = AssetBundleHelper::BundleNameToLower(assetBundleName);
    for (const std::string& entry : AssetBundleHelper::GetSortedDependencies(key))
        if (!entry.empty()) LoadOneBundle(entry);
    auto it = bundles.find(key);
    return it == bundles.end() ? nullptr : it->second->AssetBundle;
}

void ResourceManager::LoadOneBundle(const std::string& assetBundleName)
{
    // Looked up by key, so a mixed-case name ("AssetBundle") is counted, not loaded a second time.
    const std::string key = AssetBundleHelper::BundleNameToLower(assetBundleName);
    if (auto it = bundles.find(key); it != bundles.end()) {
        it->second->SetRefCount(it->second->RefCount() + 1);
        return;
    }
    if (IsEditorMode) return;
    // The file is sought under the name as given, not the key, because file names may be
    // case-sensitive.
    const std::string file = BundleFile(assetBundleName);
    std::shared_ptr<engine::AssetBundle> bundle = file.empty() ? nullptr : engine::AssetBundle::LoadFromFile(file);
    if (!bundle) throw std::runtime_error("assets bundle not found: " + assetBundleName);
    engine::AssetList assets;
    // A streamed scene bundle is recorded with an empty asset list, so it is counted but adds
    // nothing to the cache.
    if (!bundle->IsStreamedSceneAssetBundle()) assets = bundle->LoadAllAssets();
    Store(key, std::move(bundle), assets);
}

engine::Task<> ResourceManager::LoadBundleAsync(const std::string& assetBundleName)
{
    engine::Ref<ResourceManager> self(this);
    // Copied before the first suspension, because the caller's string may be gone when the
    // coroutine resumes.
    const std::string key = AssetBundleHelper::BundleNameToLower(assetBundleName);
    const std::vector<std::string> order = AssetBundleHelper::GetSortedDependencies(key);
    for (const std::string& entry : order) {
        if (entry.empty()) continue;
        // The manager can be destroyed while an entry loads, so the reference is tested before
        // each use; entries load one after another, in list order.
        if (!self) throw std::runtime_error("the resource manager was destroyed while loading " + key);
        co_await self->LoadOneBundleAsync(entry);
    }
}

namespace {

// A second request for a bundle whose load is in flight: wait for that load, then count this request.
engine::Task<> CountAfter(engine::Task<> first, engine::Ref<ResourceManager> manager, std::string key,
                          std::function<void()> count)
{
    co_await first;
    // `count` captures the manager's raw pointer, so it may run only after this test.
    if (!manager) throw std::runtime_error("the resource manager was destroyed while loading " + key);
    count();
}

}  // namespace

// Takes one of four ways: count a loaded bundle, do nothing in editor mode, join a load in flight,
// or start a new one. Joining keeps two requests from opening the same file twice, yet each still
// adds its own count.
engine::Task<> ResourceManager::LoadOneBundleAsync(const std::string& assetBundleName)
{
    const std::string key = AssetBundleHelper::BundleNameToLower(assetBundleName);
    if (auto it = bundles.find(key); it != bundles.end()) {
        it->second->SetRefCount(it->second->RefCount() + 1);
        return engine::Task<>::CompletedTask();
    }
    if (IsEditorMode) return engine::Task<>::CompletedTask();
    if (auto it = loading.find(key); it != loading.end()) {
        return CountAfter(it->second, engine::Ref<ResourceManager>(this), key, [this, key] {
            if (auto found = bundles.find(key); found != bundles.end())
                found->second->SetRefCount(found->second->RefCount() + 1);
        });
    }
    engine::Task<> task = LoadOneBundleFromFileAsync(assetBundleName, key);
    // A load that finished at once has already erased its key; storing it now would leave an entry
    // nothing removes, and later requests would join a dead load.
    if (!task.IsCompleted()) loading[key] = task;
    return task;
}

// The strings are taken by value because the coroutine can outlive the caller's arguments.
engine::Task<> ResourceManager::LoadOneBundleFromFileAsync(std::string name, std::string key)
{
    engine::Ref<ResourceManager> self(this);
    auto gone = [&] { return std::runtime_error("the resource manager was destroyed while loading " + key); };
    std::exception_ptr failure;
    try {
        AssetBundleLoader* bundleLoader = AssetBundleLoader::Instance;
        if (!bundleLoader) throw std::runtime_error("no bundle loader to load " + key);
        std::shared_ptr<engine::AssetBundle> bundle = co_await bundleLoader->LoadAsync(BundleFile(name));
        // Tested after each wait, before members are used: the manager may have been destroyed in
        // the meantime.
        if (!self) throw gone();
        if (!bundle) throw std::runtime_error("assets bundle not found: " + key);
        engine::AssetList assets;
        if (!bundle->IsStreamedSceneAssetBundle()) {
            AssetsLoader* assetsLoader = AssetsLoader::Instance;
            if (!assetsLoader) throw std::runtime_error("no assets loader to load " + key);
            assets = co_await assetsLoader->LoadAllAssetsAsync(bundle);
            if (!self) throw gone();
        }
        // A synchronous load may have recorded the same key during the waits; Store then only
        // raises the count.
        self->Store(key, std::move(bundle), assets);
    } catch (...) {
        // Held until the `loading` entry is gone, so a failed load can be tried again and its
        // error still reaches whoever waits.
        failure = std::current_exception();
    }
    if (self) self->loading.erase(key);
    if (failure) std::rethrow_exception(failure);
}

// Never returns null for a missing entry: an unknown bundle or asset name throws. The bundle name
// is lower-cased, the asset name must match exactly.
std::shared_ptr<engine::Asset> ResourceManager::FindAsset(const std::string& bundleName,
                                                          const std::string& prefab) const
{
    auto bundle = resourceCache.find(AssetBundleHelper::BundleNameToLower(bundleName));
    if (bundle != resourceCache.end()) {
        auto asset = bundle->second.find(prefab);
        if (asset != bundle->second.end()) return asset->second;
    }
    throw std::runtime_error("not found asset: " + bundleName + " " + prefab);
}

void ResourceManager::AddResource(const std::string& bundleName, const std::string& assetName,
                                  std::shared_ptr<engine::Asset> asset)
{
    resourceCache[AssetBundleHelper::BundleNameToLower(bundleName)][assetName] = std::move(asset);
}

void ResourceManager::UnloadBundle(const std::string& assetBundleName)
{
    const std::vector<std::string> order =
        AssetBundleHelper::GetSortedDependencies(AssetBundleHelper::BundleNameToLower(assetBundleName));
    // All or nothing: a bundle that is not loaded fails the call before any count changes.
    for (const std::string& entry : order) {
        if (entry.empty()) continue;
        const std::string& key = AssetBundleHelper::BundleNameToLower(entry);
        if (!bundles.count(key)) throw std::runtime_error("not found assetBundle: " + key);
    }
    // Lowers each count by one: an entry at 2 drops to 1 and stays loaded, and the next unload
    // brings it to 0 and removes it.
    for (const std::string& entry : order) {
        if (entry.empty()) continue;
        const std::string key = AssetBundleHelper::BundleNameToLower(entry);
        auto it = bundles.find(key);
        // This copy keeps the record alive after the erase, so Dispose can still run on it. Both
        // maps forget the bundle before it is unloaded.
        std::shared_ptr<AssetBundleInfo> info = it->second;
        info->SetRefCount(info->RefCount() - 1);
        if (info->RefCount() <= 0) {
            bundles.erase(it);
            resourceCache.erase(key);
            info->Dispose();
        }
    }
}

// Unloads every recorded bundle whatever its count. Loads in flight are not cancelled and still
// record their bundle when they finish.
void ResourceManager::Dispose()
{
    for (auto& [key, info] : bundles) info->Dispose();
    bundles.clear();
    resourceCache.clear();
}

std::string ResourceManager::DebugString() const
{
    std::string text;
    for (const auto& [key, info] : bundles) text += info->Name() + ":" + std::to_string(info->RefCount()) + "\n";
    return text;
}

// False for a bundle whose asynchronous load is still running, since its record is made at the
// end.
bool ResourceManager::IsLoaded(const std::string& assetBundleName) const
{
    return bundles.count(AssetBundleHelper::BundleNameToLower(assetBundleName)) > 0;
}

int ResourceManager::RefCountOf(const std::string& assetBundleName) const
{
    auto it = bundles.find(AssetBundleHelper::BundleNameToLower(assetBundleName));
    // Zero means no record, because UnloadBundle removes a record as soon as its count reaches
    // zero.
    return it == bundles.end() ? 0 : it->second->RefCount();
}

}  // namespace framework
