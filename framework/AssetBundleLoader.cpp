#include "framework/AssetBundleLoader.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace framework {
namespace {

template <class L>
std::shared_ptr<L> TakeLoader(std::vector<std::shared_ptr<L>>& active, std::deque<std::shared_ptr<L>>& idle,
                              std::size_t& made, int maxCount, const char* warning)
{
    std::shared_ptr<L> loader;
    if (!idle.empty()) {
        loader = std::move(idle.front());
        idle.pop_front();
    } else if (auto done = std::find_if(active.begin(), active.end(),
                                        [](const std::shared_ptr<L>& l) { return l->IsFinished(); });
               done != active.end()) {
        // Finished in this frame, not yet retired by the poll: retire it now and use it again, so a chain of
        // loads run within one frame's drain needs one loader, not one (and a cap warning) per load.
        (*done)->Update();
        return *done;  // still in the active list
    } else {
        // The cap only warns: a load is never refused.
        if (active.size() >= std::size_t(maxCount)) engine::Log::Warning(warning);
        loader = std::make_shared<L>();
        ++made;
    }
    active.push_back(loader);
    return loader;
}

// Backwards, so removals do not disturb the walk. A finished loader goes idle in the walk after it finished.
// Completions resume their waiters through the main-thread queue, never inside this walk.
template <class L>
void PollLoaders(std::vector<std::shared_ptr<L>>& active, std::deque<std::shared_ptr<L>>& idle)
{
    for (std::size_t i = active.size(); i-- > 0;) {
        std::shared_ptr<L> loader = active[i];
        if (loader->IsLoading()) {
            loader->Update();
        } else {
            idle.push_back(loader);
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace

// --- AssetBundleLoader ---

engine::Task<std::shared_ptr<engine::AssetBundle>> AssetBundleLoader::Loader::LoadAsync(const std::string& path)
{
    if (path.empty()) {
        isLoading = false;
        return engine::Task<std::shared_ptr<engine::AssetBundle>>::FromResult(nullptr);
    }
    isLoading = true;
    tcs = {};
    request = engine::AssetBundle::LoadFromFileAsync(path);
    // The source completes as soon as the file is open, in that drain of the main-thread queue, so a chain of
    // small bundles loads within one frame's drain budget instead of a frame each. The poll still completes the
    // source when it sees the request done first, and retires the loader unless a new load takes it first.
    request->GetTask().OnCompleted([weak = std::weak_ptr<engine::AssetBundleCreateRequest>(request), source = tcs] {
        auto done = weak.lock();
        if (!done) return;
        auto opened = source;  // a copy completes the same task
        opened.TrySetResult(done->Result());
    });
    return tcs.GetTask();
}

void AssetBundleLoader::Loader::Update()
{
    if (!request || !request->IsDone()) return;
    std::shared_ptr<engine::AssetBundle> bundle = request->Result();
    request.reset();
    isLoading = false;
    tcs.TrySetResult(std::move(bundle));
}

engine::Task<std::shared_ptr<engine::AssetBundle>> AssetBundleLoader::LoadAsync(const std::string& path)
{
    auto loader = TakeLoader(bundleLoader, lazyLoader, made, MaxLoaderCount, "Over MaxAssetBundleLoaderCount");
    return loader->LoadAsync(path);
}

void AssetBundleLoader::Awake() { Instance = this; }

void AssetBundleLoader::Update() { PollLoaders(bundleLoader, lazyLoader); }

void AssetBundleLoader::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void AssetBundleLoader::Reset()
{
    bundleLoader.clear();
    lazyLoader.clear();
    made = 0;
}

// --- AssetsLoader ---

engine::Task<engine::AssetList> AssetsLoader::Loader::LoadAllAssetsAsync(std::shared_ptr<engine::AssetBundle> bundle)
{
    if (!bundle || isLoading) co_return engine::AssetList{};
    isLoading = true;
    assetBundle = std::move(bundle);
    engine::AssetList assets = co_await InnerLoadAllAssetsAsync();
    co_return assets;
}

engine::Task<engine::AssetList> AssetsLoader::Loader::InnerLoadAllAssetsAsync()
{
    if (!assetBundle) return engine::Task<engine::AssetList>::FromResult({});
    tcs = {};
    request = assetBundle->LoadAllAssetsAsync();
    // The source completes as soon as the request is done, in that drain of the main-thread queue, so the next
    // bundle's file is asked for in this frame rather than the next. The poll still completes the source when it
    // sees the request done first, and retires the loader unless a new load takes it first.
    request->GetTask().OnCompleted([weak = std::weak_ptr<engine::AssetBundleRequest>(request), source = tcs] {
        auto done = weak.lock();
        if (!done) return;
        auto list = source;  // a copy completes the same task
        if (std::exception_ptr error = done->Error())
            list.TrySetException(std::move(error));
        else
            list.TrySetResult(done->AllAssets());
    });
    return tcs.GetTask();
}

void AssetsLoader::Loader::Update()
{
    if (!request || !request->IsDone()) return;
    // A bundle with one unreadable asset is not loaded with the rest missing: the load fails with the cause.
    std::exception_ptr error = request->Error();
    engine::AssetList assets = error ? engine::AssetList{} : request->AllAssets();
    request.reset();
    // An idle loader must not keep an unloaded bundle alive.
    assetBundle.reset();
    isLoading = false;
    if (error)
        tcs.TrySetException(std::move(error));
    else
        tcs.TrySetResult(std::move(assets));
}

engine::Task<engine::AssetList> AssetsLoader::LoadAllAssetsAsync(std::shared_ptr<engine::AssetBundle> bundle)
{
    auto loader = TakeLoader(loaders, lazyLoaders, made, MaxLoaderCount, "Over MaxAssetsLoaderCount");
    // The loader is held by this routine until its list arrives.
    engine::AssetList assets = co_await loader->LoadAllAssetsAsync(std::move(bundle));
    co_return assets;
}

void AssetsLoader::Awake() { Instance = this; }

void AssetsLoader::Update() { PollLoaders(loaders, lazyLoaders); }

void AssetsLoader::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void AssetsLoader::Reset()
{
    loaders.clear();
    lazyLoaders.clear();
    made = 0;
}

}  // namespace framework
