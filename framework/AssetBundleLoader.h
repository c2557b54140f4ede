#pragma once
// The two loader components of the resource manager: bundle files to loaded bundles, and loaded bundles to the
// list of all their assets. Each wraps the engine's polled request in a completion source, polls once a frame and
// reuses its request holders through a free queue. An asset list's source completes as soon as its request is
// done (the poll completes it otherwise), so a bundle's assets and the next bundle's file are not a frame apart.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace framework {

class AssetBundleLoader : public engine::Component {
public:
    class Loader {
    public:
        // An empty path completes at once with no bundle.
        engine::Task<std::shared_ptr<engine::AssetBundle>> LoadAsync(const std::string& path);
        // Completes the task once the request is done.
        void Update();
        bool IsLoading() const { return isLoading; }
        // Loading, and its request is done: only the poll's retiring is left.
        bool IsFinished() const { return isLoading && request && request->IsDone(); }

    private:
        std::shared_ptr<engine::AssetBundleCreateRequest> request;
        engine::TaskCompletionSource<std::shared_ptr<engine::AssetBundle>> tcs;
        bool isLoading = false;
    };

    static constexpr int MaxLoaderCount = 10;
    static inline AssetBundleLoader* Instance = nullptr;

    // The bundle of the file, or null when it cannot be loaded (the engine logs why).
    engine::Task<std::shared_ptr<engine::AssetBundle>> LoadAsync(const std::string& path);

    // Loaders in flight or finished this frame, and idle ones (tests).
    static std::size_t ActiveCount() { return bundleLoader.size(); }
    static std::size_t IdleCount() { return lazyLoader.size(); }
    static std::size_t MadeCount() { return made; }
    // Forgets every loader (tests).
    static void Reset();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline std::vector<std::shared_ptr<Loader>> bundleLoader;
    static inline std::deque<std::shared_ptr<Loader>> lazyLoader;
    static inline std::size_t made = 0;
};

class AssetsLoader : public engine::Component {
public:
    class Loader {
    public:
        // A null bundle, or a loader already loading, gives an empty list.
        engine::Task<engine::AssetList> LoadAllAssetsAsync(std::shared_ptr<engine::AssetBundle> bundle);
        engine::Task<engine::AssetList> InnerLoadAllAssetsAsync();
        void Update();
        bool IsLoading() const { return isLoading; }
        bool IsFinished() const { return isLoading && request && request->IsDone(); }
        void SetAssetBundle(std::shared_ptr<engine::AssetBundle> bundle) { assetBundle = std::move(bundle); }

    private:
        std::shared_ptr<engine::AssetBundle> assetBundle;
        std::shared_ptr<engine::AssetBundleRequest> request;
        engine::TaskCompletionSource<engine::AssetList> tcs;
        bool isLoading = false;
    };

    static constexpr int MaxLoaderCount = 10;
    static inline AssetsLoader* Instance = nullptr;

    engine::Task<engine::AssetList> LoadAllAssetsAsync(std::shared_ptr<engine::AssetBundle> bundle);

    static std::size_t ActiveCount() { return loaders.size(); }
    static std::size_t IdleCount() { return lazyLoaders.size(); }
    static std::size_t MadeCount() { return made; }
    static void Reset();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline std::vector<std::shared_ptr<Loader>> loaders;
    static inline std::deque<std::shared_ptr<Loader>> lazyLoaders;
    static inline std::size_t made = 0;
};

}  // namespace framework
