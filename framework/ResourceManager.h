#pragma once
// Loads bundles after the bundles they depend on, counts them by reference, and finds every asset of a loaded
// bundle by bundle and name without touching the bundle again.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace framework {

class ResourceManager : public engine::Component {
public:
    // The record of one loaded bundle.
    class AssetBundleInfo {
    public:
        AssetBundleInfo(std::string name, std::shared_ptr<engine::AssetBundle> bundle)
            : AssetBundle(std::move(bundle)), name(std::move(name))
        {
        }
        virtual ~AssetBundleInfo() = default;

        const std::string& Name() const { return name; }
        void SetName(std::string value) { name = std::move(value); }
        int RefCount() const { return refCount; }
        void SetRefCount(int value) { refCount = value; }

        // Unloads the bundle with every object loaded from it.
        virtual void Dispose();

        std::shared_ptr<engine::AssetBundle> AssetBundle;

    private:
        std::string name;
        int refCount = 1;
    };

    static inline ResourceManager* Instance = nullptr;

    // The manifest dependency lists come from; the application sets it once it has loaded "AssetBundle".
    static const std::shared_ptr<engine::AssetBundleManifest>& AssetBundleManifestObject();
    static void SetAssetBundleManifestObject(std::shared_ptr<engine::AssetBundleManifest> manifest);

    // True until the creation hook: nothing is read from files and dependency lists are empty.
    bool IsEditorMode = true;

    const std::string& MainResourcePath() const { return mainResourcePath; }
    const std::string& SubResourcePath() const { return subResourcePath; }
    void Init(std::string mainResourcePath, std::string subResourcePath);

    // With its dependencies; the bundle, or null when none of that name is loaded (editor mode).
    std::shared_ptr<engine::AssetBundle> LoadBundle(const std::string& assetBundleName);
    void LoadOneBundle(const std::string& assetBundleName);
    // Complete before returning when everything is loaded already. A failure ends it at that bundle; those
    // loaded before stay loaded and counted.
    engine::Task<> LoadBundleAsync(const std::string& assetBundleName);
    engine::Task<> LoadOneBundleAsync(const std::string& assetBundleName);

    // Throws "not found asset: <bundle> <asset>" when either is missing; null when the asset is not a T.
    template <class T = engine::Asset>
    std::shared_ptr<T> GetAsset(const std::string& bundleName, const std::string& prefab) const
    {
        return std::dynamic_pointer_cast<T>(FindAsset(bundleName, prefab));
    }
    template <class T = engine::Asset>
    void ReleaseAsset(const std::string&, const std::string&)
    {
    }

    // Releases the bundle and its dependencies. Checks first that all are loaded, so a failure changes no count.
    void UnloadBundle(const std::string& assetBundleName);
    void AddResource(const std::string& bundleName, const std::string& assetName, std::shared_ptr<engine::Asset> asset);
    virtual void Dispose();
    // "<name>:<count>\n" per loaded bundle.
    std::string DebugString() const;

    bool IsLoaded(const std::string& assetBundleName) const;
    // 0 when not loaded.
    int RefCountOf(const std::string& assetBundleName) const;
    // The packer's checks on a bundle's decoded assets, against the bundles loaded and the manifest: throws a
    // BundleError (BadContent) naming the bundle, the asset and the first fault. Every load runs it before storing.
    static void CheckContent(const std::shared_ptr<engine::AssetBundle>& bundle, const engine::AssetList& assets);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Asset> FindAsset(const std::string& bundleName, const std::string& prefab) const;
    std::string BundleFile(const std::string& name) const;
    void Store(const std::string& key, std::shared_ptr<engine::AssetBundle> bundle, const engine::AssetList& assets);
    engine::Task<> LoadOneBundleFromFileAsync(std::string name, std::string key);

    std::unordered_map<std::string, std::unordered_map<std::string, std::shared_ptr<engine::Asset>>> resourceCache;
    std::map<std::string, std::shared_ptr<AssetBundleInfo>> bundles;
    // Asynchronous loads in flight by key: a second request for one waits for it instead of reading the file again.
    std::map<std::string, engine::Task<>> loading;
    std::string mainResourcePath;
    std::string subResourcePath;
};

}  // namespace framework
