#pragma once
// A bundle file: a zip archive named like the bundle, with the entry "index.json"
//   {"format": 1, "bundle": "prefab", "scenes": false,
//    "assets": [{"name": "MainUI", "type": "template", "entry": "assets/MainUI.template.json"}, ...]}
// An AssetBundle is one opened file: its index, raw reads by name and type, and the decoded assets it
// has handed out. Opening the file of a bundle that is loaded already gives that same bundle.
#include <cstddef>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/BundleError.h"
#include "engine/core/AssetType.h"
#include "engine/core/Task.h"

struct zip;

namespace engine {

class AssetBundleCreateRequest;
class AssetBundleRequest;

struct AssetEntry {
    std::string name;
    AssetType type = AssetType::Text;
    std::string entry;  // path of the zip entry
};

using AssetList = std::vector<std::shared_ptr<Asset>>;

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    static constexpr const char* kIndexEntry = "index.json";
    static constexpr int kFormatVersion = 1;

    // A name that can be a file name in the bundle folder: not empty, no "/", "\\" or NUL, not "." or "..".
    static bool IsValidBundleName(std::string_view name);
    // folder / name; throws BundleError (BadName) for an invalid name.
    static std::filesystem::path BundlePath(const std::filesystem::path& folder, std::string_view name);

    // Synchronous open; throws BundleError (Missing, Truncated, NotZip, MissingIndex, BadIndex, ReadFailed).
    static std::shared_ptr<AssetBundle> Open(const std::filesystem::path& path);
    // As Open, but a failure is logged as an error and gives null.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path);
    // The file is read on the loading thread; the task completes on the main thread, at once when the bundle
    // is loaded already. Fails with BundleError.
    static Task<std::shared_ptr<AssetBundle>> OpenAsync(const std::filesystem::path& path);
    // A polled request (IsDone once a frame); a failure is logged and gives a null result. It is never done
    // inside this call.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::filesystem::path& path);
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    // The first of them named `name` (as GetAllLoadedAssetBundles lists them), without copying the list; null if none.
    static std::shared_ptr<AssetBundle> FindLoadedNamed(std::string_view name);

    // Opens the file on a thread of its own and decodes its assets of the given types there (spread over helper
    // threads), ahead of the file's first open (any of the above), which then takes that bundle with those assets
    // made, waiting for it if need be. Only for types whose decoders do nothing but make the asset (templates,
    // texts): a bundle opened later than planned, or never, must not have touched anything. Nothing is reported
    // here: a missing file or an asset that fails is read again by the open, which reports as usual.
    static void Prefetch(const std::filesystem::path& path, std::vector<AssetType> types);
    // Waits for the prefetches still running and drops the bundles nothing took (before the program ends, with
    // LoadWorker::Shutdown).
    static void DropPrefetched();

    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;
    ~AssetBundle();

    const std::string& Name() const { return name_; }
    const std::filesystem::path& Path() const { return path_; }
    bool IsStreamedSceneAssetBundle() const { return scenes_; }
    bool IsUnloaded() const;

    // In index order (the packer sorts by name).
    const std::vector<AssetEntry>& Entries() const { return entries_; }
    // The last entry of that name (names are case-sensitive); null when there is none.
    const AssetEntry* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // All names of one type, in index order.
    std::vector<std::string> GetAllAssetNames(std::optional<AssetType> type = std::nullopt) const;

    // Raw reads, from any thread. Throw BundleError (MissingAsset, WrongType, ReadFailed, Unloaded).
    Bytes ReadBytes(std::string_view name, AssetType type) const;
    std::string ReadText(std::string_view name, AssetType type) const;

    // The decoded asset (see AssetDecoders), made once and then shared. Main thread.
    std::shared_ptr<Asset> LoadAsset(std::string_view name, AssetType type);
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name, AssetType type)
    {
        return std::dynamic_pointer_cast<T>(LoadAsset(name, type));
    }
    // Every asset, in index order. Main thread.
    AssetList LoadAllAssets();
    // Reads and decompresses on the loading thread (and decodes there what may be); completes on the main thread.
    Task<AssetList> LoadAllAssetsTask();
    // Polled form; a failure is logged and gives an empty list. Never done inside this call.
    std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync();

    // Closes the file. With `unloadAllLoadedObjects`, every asset handed out is marked unloaded (and frees
    // its device resources); holders keep valid memory either way.
    void Unload(bool unloadAllLoadedObjects);

private:
    AssetBundle() = default;
    static std::shared_ptr<AssetBundle> OpenFile(const std::filesystem::path& path);
    static std::shared_ptr<AssetBundle> ReadFile(const std::filesystem::path& path);
    void DecodeAhead(const std::vector<AssetType>& types);
    static std::shared_ptr<AssetBundle> Register(std::shared_ptr<AssetBundle> bundle);
    static std::shared_ptr<AssetBundle> FindLoaded(const std::filesystem::path& path);

    const AssetEntry& Require(std::string_view name, AssetType type) const;
    Bytes ReadEntry(const AssetEntry& entry) const;
    AssetData ReadData(std::size_t position) const;
    std::shared_ptr<Asset> Decode(AssetData&& data) const;
    std::shared_ptr<Asset> CacheOrKeep(std::size_t position, std::shared_ptr<Asset> asset);
    BundleError Error(BundleErrorKind kind, std::string_view asset, std::string detail) const;
    // Counts the asset against its type's budget (AssetDecoders::RegisterBudget); throws when it would cross it.
    void Admit(const AssetData& data) const;

    std::string name_;
    std::filesystem::path path_;
    std::string key_;  // the registry key (canonical path)
    bool scenes_ = false;
    std::vector<AssetEntry> entries_;
    std::vector<long long> zipIndex_;  // per entry

    mutable std::mutex zipMutex_;
    zip* archive_ = nullptr;  // null once unloaded

    mutable std::mutex cacheMutex_;
    std::map<std::size_t, std::shared_ptr<Asset>> cache_;  // by entry position

    mutable std::mutex budgetMutex_;
    mutable std::map<AssetType, std::size_t> budgetUsed_;  // decoded bytes admitted, by type
};

// Shared shape of the polled requests.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
    // The failure of a finished request, or null.
    virtual std::exception_ptr Error() const = 0;
};

class AssetBundleCreateRequest : public AsyncOperation {
public:
    explicit AssetBundleCreateRequest(Task<std::shared_ptr<AssetBundle>> task);
    bool IsDone() const override;
    std::exception_ptr Error() const override;
    // The bundle, or null while loading or after a failure.
    std::shared_ptr<AssetBundle> Result() const;
    const Task<std::shared_ptr<AssetBundle>>& GetTask() const { return task_; }

private:
    Task<std::shared_ptr<AssetBundle>> task_;
};

class AssetBundleRequest : public AsyncOperation {
public:
    explicit AssetBundleRequest(Task<AssetList> task);
    bool IsDone() const override;
    std::exception_ptr Error() const override;
    // Every asset, or empty while loading or after a failure.
    AssetList AllAssets() const;
    const Task<AssetList>& GetTask() const { return task_; }

private:
    Task<AssetList> task_;
};

}  // namespace engine
