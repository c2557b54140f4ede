/*
 * Opens zip archives as asset bundles, checks their JSON index and turns entries into decoded,
 * cached assets. An open goes from the registry of loaded bundles to a prefetched result, then to
 * the file itself, and publishes the bundle by its path key. A load goes from the index through
 * the zip read, the memory budget and the decoder to the cache. Entries, zip indices and cache
 * slots are matched by position. The asynchronous forms read on loading threads and complete their
 * tasks through the main thread.
 */
#include "engine/assets/AssetBundle.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <set>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDecoders.h"
#include "engine/assets/LoadWorker.h"
#include "engine/assets/ZipLibrary.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// No asset of ours comes near this; a larger size means a damaged or hostile archive.
constexpr zip_uint64_t kMaxEntrySize = 512ull * 1024 * 1024;

// Holds weak references, so being listed here does not keep a bundle open.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<AssetBundle>> bundles;  // by canonical path
};

Registry& TheRegistry()
{
    static Registry* registry = new Registry();  // bundles may die during static teardown
    return *registry;
}

// Gives different spellings of one path the same key: "data/./ui.zip" and "data/ui.zip" match.
// When the path cannot be resolved, the absolute form serves, and failing that the path as given.
std::string RegistryKey(const fs::path& path)
{
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(path, ec);
    if (ec) canonical = fs::absolute(path, ec);
    return (ec ? path : canonical).lexically_normal().string();
}

// Only called once a bundle is open, which needs the library.
const ZipLibrary& Zip() { return *ZipLibrary::Get(); }

// The text is copied before error_fini, which releases what the error object holds.
std::string ZipErrorText(int code)
{
    zip_error_t error;
    Zip().error_init_with_code(&error, code);
    std::string text = Zip().error_strerror(&error);
    Zip().error_fini(&error);
    return text;
}

// Reads one entry whole; on failure returns false with the reason in `why`. The CRC is checked by libzip
// when the end of the data is reached, hence the last read past the end.
bool ReadZipEntry(zip_t* archive, zip_uint64_t index, Bytes& out, std::string& why)
{
    zip_stat_t stat;
    Zip().stat_init(&stat);
    // libzip marks which fields it could fill, so a size without its valid bit counts as a
    // failure.
    if (Zip().stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        why = std::string("cannot read the entry's header: ") + Zip().strerror(archive);
        return false;
    }
    // Checked before the buffer is allocated, because the size comes from the archive itself.
    if (stat.size > kMaxEntrySize) {
        why = "the entry is too large (" + std::to_string(stat.size) + " bytes)";
        return false;
    }
    zip_file_t* file = Zip().fopen_index(archive, index, 0);
    if (!file) {
        why = std::string("cannot open the entry: ") + Zip().strerror(archive);
        return false;
    }
    out.assign(static_cast<std::size_t>(stat.size), std::byte{0});
    zip_uint64_t done = 0;
    bool ok = true;
    // fread may deliver less than asked for, so each pass continues at `done`. An entry of size
    // zero skips the loop but still gets the end check below.
    while (done < stat.size) {
        zip_int64_t n = Zip().fread(file, out.data() + done, stat.size - done);
        if (n <= 0) {
            why = n < 0
                ? std::string("cannot read the entry: ") + Zip().file_strerror(file)
                : "the entry ends early (" + std::to_string(done) + " of " + std::to_string(stat.size) + " bytes)";
            ok = false;
            break;
        }
        done += static_cast<zip_uint64_t>(n);
    }
    if (ok) {
        // Zero here means a proper end, 1 means data beyond the stated size, and a negative value
        // a read error such as a CRC mismatch.
        char extra;
        zip_int64_t n = Zip().fread(file, &extra, 1);
        if (n != 0) {
            why = n < 0 ? std::string("cannot read the entry: ") + Zip().file_strerror(file)
                        : "the entry is longer than its header says";
            ok = false;
        }
    }
    Zip().fclose(file);
    return ok;
}

// Returns up to four leading bytes, fewer for a shorter file and none when it cannot be opened.
std::string FileHead(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    char head[4] = {0, 0, 0, 0};
    in.read(head, 4);
    return std::string(head, static_cast<std::size_t>(in.gcount()));
}

}  // namespace

// Keeps a name to a single path component: "ui.zip" and "a..b" pass, "../ui" and "a/b" do not.
bool AssetBundle::IsValidBundleName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

fs::path AssetBundle::BundlePath(const fs::path& folder, std::string_view name)
{
    if (!IsValidBundleName(name))
        throw BundleError(BundleErrorKind::BadName, std::string(name), "", folder.string(),
                          "a bundle name may not be empty, \".\", \"..\" or hold \"/\" or \"\\\"");
    return folder / fs::path(std::string(name));
}

namespace {

// `pending` holds results nobody has taken yet, finished or not. Taking a result leaves its thread
// in `threads`, where it stays joinable until DropPrefetched joins it.
struct Prefetches {
    std::mutex mutex;
    std::map<std::string, std::shared_future<std::shared_ptr<AssetBundle>>> pending;  // by registry key
    std::vector<std::thread> threads;
};

Prefetches& ThePrefetches()
{
    static Prefetches* prefetches = new Prefetches();  // like the registry: bundles may die during static teardown
    return *prefetches;
}

}  // namespace

// Starts a thread that reads the bundle and decodes the given types into its cache. The bundle is
// not registered here: it stays unknown to FindLoaded until an open takes it and publishes it.
void AssetBundle::Prefetch(const fs::path& path, std::vector<AssetType> types)
{
    Prefetches& p = ThePrefetches();
    const std::string key = RegistryKey(path);
    std::lock_guard lock(p.mutex);
    // A second request for a path still pending is ignored, even if it names other types.
    if (p.pending.count(key)) return;
    // Shared between this call and the thread; the future goes into the map, where OpenFile finds
    // it.
    auto made = std::make_shared<std::promise<std::shared_ptr<AssetBundle>>>();
    p.pending.emplace(key, made->get_future().share());
    try {
        p.threads.emplace_back([path, types = std::move(types), made] {
            std::shared_ptr<AssetBundle> bundle;
            try {
                bundle = ReadFile(path);
                bundle->DecodeAhead(types);
            } catch (...) {
                bundle = nullptr;  // the open reads the file again and reports
            }
            // Reached on success and failure alike, so whoever waits on the future is always
            // released; null tells it to read the file itself.
            made->set_value(std::move(bundle));
        });
    } catch (const std::system_error&) {
        // The lock has been held since the entry was added, so no open can have picked up this
        // future, which would never be fulfilled.
        p.pending.erase(key);  // no thread: the open does it all
    }
}

// Waits for all prefetch threads and lets go of the results no open has taken. An open that
// already copied its future still gets its bundle.
void AssetBundle::DropPrefetched()
{
    Prefetches& p = ThePrefetches();
    std::vector<std::thread> threads;
    std::map<std::string, std::shared_future<std::shared_ptr<AssetBundle>>> pending;
    {
        // Both lists are swapped out under the lock and the joins happen after it, so other calls
        // need not wait for slow reads.
        std::lock_guard lock(p.mutex);
        threads.swap(p.threads);
        pending.swap(p.pending);
    }
    for (std::thread& t : threads) t.join();
}

// Fills the cache for entries of the wanted types whose decoder may run on a loading thread; the
// rest are left for the load. Prefetch calls this before the bundle is handed out, so nobody can
// have unloaded it yet.
void AssetBundle::DecodeAhead(const std::vector<AssetType>& types)
{
    std::vector<std::size_t> chosen;
    for (std::size_t position = 0; position < entries_.size(); ++position)
        if (std::find(types.begin(), types.end(), entries_[position].type) != types.end() &&
            AssetDecoders::ThreadOf(entries_[position].type) == DecodeThread::Worker)
            chosen.push_back(position);
    // Largest first, as a load does: the slowest entry sets the time.
    std::vector<zip_uint64_t> size(entries_.size(), 0);
    {
        std::lock_guard lock(zipMutex_);
        for (std::size_t position : chosen) {
            zip_stat_t stat;
            Zip().stat_init(&stat);
            // An entry whose size cannot be read keeps 0 and sorts to the end; the real error
            // shows when it is read.
            if (Zip().stat_index(archive_, static_cast<zip_uint64_t>(zipIndex_[position]), 0, &stat) == 0 &&
                (stat.valid & ZIP_STAT_SIZE))
                size[position] = stat.size;
        }
    }
    // Sizes 10, 500 and 80 at positions 0, 1 and 2 give the order 1, 2, 0. Equal sizes stay in
    // index order.
    std::stable_sort(chosen.begin(), chosen.end(), [&](std::size_t a, std::size_t b) { return size[a] > size[b]; });
    LoadWorker::ForEach(chosen.size(), [&](std::size_t k) {
        try {
            CacheOrKeep(chosen[k], Decode(ReadData(chosen[k])));
        } catch (...) {
            // Left for the load, which decodes it again and reports the failure in its place.
        }
    });
}

// Returns a bundle that is not yet registered; callers pass it to Register.
std::shared_ptr<AssetBundle> AssetBundle::OpenFile(const fs::path& path)
{
    // A prefetched bundle is taken once; one that could not be read is read again here, to report why.
    std::shared_future<std::shared_ptr<AssetBundle>> prefetched;
    {
        Prefetches& p = ThePrefetches();
        std::lock_guard lock(p.mutex);
        // The empty check spares the usual open a path lookup on disk while the lock is held.
        if (!p.pending.empty())
            if (auto it = p.pending.find(RegistryKey(path)); it != p.pending.end()) {
                // The future is copied out and its entry erased under the lock, but waited for
                // outside it. A later open of the same path therefore does not find it again.
                prefetched = it->second;
                p.pending.erase(it);
            }
    }
    if (prefetched.valid())
        if (std::shared_ptr<AssetBundle> bundle = prefetched.get()) return bundle;
    return ReadFile(path);
}

// Reads and checks the whole index but none of the assets. Any fault in the index fails the entire
// open with a BundleError, so a returned bundle has an archive entry for each of its assets.
std::shared_ptr<AssetBundle> AssetBundle::ReadFile(const fs::path& path)
{
    const std::string pathText = path.string();
    const std::string fileName = path.filename().string();
    auto fail = [&](BundleErrorKind kind, std::string detail) {
        return BundleError(kind, fileName, "", pathText, std::move(detail));
    };

    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) throw fail(BundleErrorKind::Missing, "no bundle file at this path");
    if (!fs::is_regular_file(status)) throw fail(BundleErrorKind::Missing, "the path is not a regular file");
    // Needed only to tell an empty file from a damaged one further down. A failure here is not
    // reported; `ec` keeps it until that check.
    const auto size = fs::file_size(path, ec);

    std::string noLibrary;
    // Must come before the first use of Zip(), which dereferences the library pointer unchecked.
    if (!ZipLibrary::Get(&noLibrary)) throw fail(BundleErrorKind::ReadFailed, "cannot open the file: " + noLibrary);
    int code = 0;
    // ZIP_CHECKCONS makes libzip compare the archive's headers with each other, so inconsistencies
    // surface at the open.
    zip_t* archive = Zip().open(pathText.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        // Both codes can mean a cut-off download or a file of another kind, so the content
        // decides: empty or starting with "PK" is Truncated, anything else is NotZip.
        if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS) {
            if (!ec && size == 0) throw fail(BundleErrorKind::Truncated, "the file is empty");
            std::string head = FileHead(path);
            if (head.rfind("PK", 0) == 0)
                throw fail(BundleErrorKind::Truncated,
                           "the zip archive is truncated or damaged (" + ZipErrorText(code) + ")");
            throw fail(BundleErrorKind::NotZip, "the file is not a zip archive");
        }
        throw fail(BundleErrorKind::ReadFailed, "cannot open the file: " + ZipErrorText(code));
    }

    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->path_ = path;
    // A provisional name, used in errors until the index supplies the real one.
    bundle->name_ = fileName;
    bundle->key_ = RegistryKey(path);
    // Any throw below releases the bundle and with it the archive. The destructor erases a
    // registry slot only if it has expired, so a failed read leaves a live bundle of the same path
    // listed.
    bundle->archive_ = archive;  // closed by the destructor from here on

    zip_int64_t indexEntry = Zip().name_locate(archive, kIndexEntry, 0);
    if (indexEntry < 0)
        throw fail(BundleErrorKind::MissingIndex, std::string("the archive has no \"") + kIndexEntry + "\" entry");
    Bytes indexBytes;
    std::string why;
    if (!ReadZipEntry(archive, static_cast<zip_uint64_t>(indexEntry), indexBytes, why))
        throw fail(BundleErrorKind::ReadFailed, std::string(kIndexEntry) + ": " + why);

    // Captures the bundle by reference, so errors carry the file name before "/bundle" has been
    // read and the index's name afterwards.
    auto bad = [&](std::string_view asset, std::string detail) {
        return BundleError(BundleErrorKind::BadIndex, bundle->name_, std::string(asset), pathText,
                           std::string(kIndexEntry) + " " + std::move(detail));
    };
    // A view into indexBytes, not a copy; the buffer has to outlive the parse.
    const std::string_view indexText(reinterpret_cast<const char*>(indexBytes.data()), indexBytes.size());
    // The depth is checked on the text, so an index nested too deeply never reaches the parser.
    if (std::string deep = JsonDepthProblem(indexText); !deep.empty()) throw bad("", "is " + deep);
    // With exceptions turned off, bad JSON comes back as a discarded value and is reported in the
    // bundle's own error form.
    nlohmann::json index = nlohmann::json::parse(indexText, nullptr, false);
    if (index.is_discarded()) throw bad("", "is not valid JSON");
    if (!index.is_object()) throw bad("", "is not an object");
    // The integer test comes before the conversion, so a version written as a string or as 1.0 is
    // refused rather than converted.
    if (!index.contains("format") || !index["format"].is_number_integer() ||
        index["format"].get<long long>() != kFormatVersion)
        throw bad("", "/format: expected " + std::to_string(kFormatVersion));
    if (!index.contains("bundle") || !index["bundle"].is_string() || index["bundle"].get<std::string>().empty())
        throw bad("", "/bundle: expected the bundle's name");
    bundle->name_ = index["bundle"].get<std::string>();
    // Optional: without the key the bundle keeps its default, but a value of another type is an
    // error.
    if (index.contains("scenes")) {
        if (!index["scenes"].is_boolean()) throw bad("", "/scenes: expected true or false");
        bundle->scenes_ = index["scenes"].get<bool>();
    }
    if (!index.contains("assets") || !index["assets"].is_array()) throw bad("", "/assets: expected a list");
    const auto& assets = index["assets"];
    for (std::size_t i = 0; i < assets.size(); ++i) {
        const auto& item = assets[i];
        // Errors point into the index by position: a bad type in the fourth asset reads
        // "/assets/3/type".
        const std::string where = "/assets/" + std::to_string(i);
        if (!item.is_object()) throw bad("", where + ": expected an object");
        // `item` is const, and operator[] on a const JSON object must not be given a missing key,
        // hence contains() before each access.
        if (!item.contains("name") || !item["name"].is_string() || item["name"].get<std::string>().empty())
            throw bad("", where + "/name: expected a name");
        AssetEntry entry;
        entry.name = item["name"].get<std::string>();
        if (!item.contains("type") || !item["type"].is_string())
            throw bad(entry.name, where + "/type: expected a type");
        auto type = ParseAssetType(item["type"].get<std::string>());
        if (!type) throw bad(entry.name, where + "/type: unknown type \"" + item["type"].get<std::string>() + "\"");
        entry.type = *type;
        if (!item.contains("entry") || !item["entry"].is_string())
            throw bad(entry.name, where + "/entry: expected an entry path");
        entry.entry = item["entry"].get<std::string>();
        // The name is resolved once, here; later reads use the archive index kept in zipIndex_.
        zip_int64_t at = Zip().name_locate(archive, entry.entry.c_str(), 0);
        if (at < 0) throw bad(entry.name, where + "/entry: \"" + entry.entry + "\" is not in the archive");
        // The two lists grow together, so a position in entries_ is also the position in zipIndex_
        // and the cache key. Reordering or removing entries in one alone would make assets read
        // each other's data.
        bundle->entries_.push_back(std::move(entry));
        bundle->zipIndex_.push_back(at);
    }
    return bundle;
}

// Returns null for a path never opened, a bundle already destroyed and one unloaded but still
// referenced; in the last case a new open reads the file afresh.
std::shared_ptr<AssetBundle> AssetBundle::FindLoaded(const fs::path& path)
{
    Registry& r = TheRegistry();
    // Computed before locking, since it may touch the disk.
    const std::string key = RegistryKey(path);
    std::lock_guard lock(r.mutex);
    auto it = r.bundles.find(key);
    if (it == r.bundles.end()) return nullptr;
    auto bundle = it->second.lock();
    if (!bundle || bundle->IsUnloaded()) return nullptr;
    return bundle;
}

// Publishes a bundle under its path, unless a live one got there first, as when two threads open
// the same file at once. Both callers then share the earlier bundle. The losing one is a
// parameter, so it dies after the lock is released; its destructor takes the same mutex.
std::shared_ptr<AssetBundle> AssetBundle::Register(std::shared_ptr<AssetBundle> bundle)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto& slot = r.bundles[bundle->key_];
    if (auto existing = slot.lock(); existing && !existing->IsUnloaded()) return existing;
    slot = bundle;
    return bundle;
}

// The throwing form: every failure to read the file or its index arrives as a BundleError.
std::shared_ptr<AssetBundle> AssetBundle::Open(const fs::path& path)
{
    if (auto loaded = FindLoaded(path)) return loaded;
    return Register(OpenFile(path));
}

// Logs a BundleError and returns null; exceptions of other types still reach the caller.
std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const fs::path& path)
{
    try {
        return Open(path);
    } catch (const BundleError& error) {
        Log::Error(error.what());
        return nullptr;
    }
}

namespace {

// Runs `open` on a loading thread, then posts `publish` to the main thread, where the task is
// completed too. A failure in either step ends up in the task, also by way of the main thread.
Task<std::shared_ptr<AssetBundle>> OpenOnWorker(
    const fs::path& path, std::function<std::shared_ptr<AssetBundle>()> open,
    std::function<std::shared_ptr<AssetBundle>(std::shared_ptr<AssetBundle>)> publish)
{
    TaskCompletionSource<std::shared_ptr<AssetBundle>> source;
    Task<std::shared_ptr<AssetBundle>> task = source.GetTask();
    LoadWorker::Run([source, open = std::move(open), publish = std::move(publish)]() mutable {
        try {
            std::shared_ptr<AssetBundle> bundle = open();
            MainThread::Post([source, bundle, publish]() mutable {
                try {
                    source.SetResult(publish(bundle));
                } catch (...) {
                    source.TrySetException(std::current_exception());
                }
            });
        } catch (...) {
            std::exception_ptr error = std::current_exception();
            MainThread::Post([source, error]() mutable { source.TrySetException(error); });
        }
    });
    return task;
}

}  // namespace

// A bundle already loaded gives a finished task at once; otherwise the read, or the wait for a
// prefetch, happens on a loading thread.
Task<std::shared_ptr<AssetBundle>> AssetBundle::OpenAsync(const fs::path& path)
{
    if (auto loaded = FindLoaded(path)) return Task<std::shared_ptr<AssetBundle>>::FromResult(loaded);
    return OpenOnWorker(
        path, [path] { return OpenFile(path); }, [](std::shared_ptr<AssetBundle> b) { return Register(b); });
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const fs::path& path)
{
    // Even a loaded bundle goes through the queue, so the request is never done inside this call.
    auto task = OpenOnWorker(
        path,
        [path]() -> std::shared_ptr<AssetBundle> {
            // When this finds the bundle, Register later meets it in its own slot and returns it
            // unchanged.
            if (auto loaded = FindLoaded(path)) return loaded;
            return OpenFile(path);
        },
        [](std::shared_ptr<AssetBundle> b) { return Register(b); });
    return std::make_shared<AssetBundleCreateRequest>(std::move(task));
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles()
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<std::shared_ptr<AssetBundle>> result;
    // Slots can outlive their bundle for a moment or hold an unloaded one, so both are filtered
    // out.
    for (auto& [key, weak] : r.bundles)
        if (auto bundle = weak.lock(); bundle && !bundle->IsUnloaded()) result.push_back(bundle);
    return result;
}

// Compares the name given in the index, not the file name. If several bundles share it, the first
// in path key order wins.
std::shared_ptr<AssetBundle> AssetBundle::FindLoadedNamed(std::string_view name)
{
    // Called for every sprite a template names: a copy of the whole list each time showed in start-up profiles.
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // The name is compared before IsUnloaded, which has to take that bundle's zip lock.
    for (auto& [key, weak] : r.bundles)
        if (auto bundle = weak.lock(); bundle && bundle->Name() == name && !bundle->IsUnloaded()) return bundle;
    return nullptr;
}

AssetBundle::~AssetBundle()
{
    // discard closes the archive without writing anything back; after Unload the pointer is null
    // and there is nothing left to close.
    if (archive_) Zip().discard(archive_);
    if (key_.empty()) return;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.bundles.find(key_);
    // This bundle's own weak reference has expired by now. A slot that has not expired belongs to
    // a newer bundle opened from the same path and must stay.
    if (it != r.bundles.end() && it->second.expired()) r.bundles.erase(it);
}

// Takes the zip lock, so it waits for an entry being read on another thread, and a caller must not
// already hold that lock.
bool AssetBundle::IsUnloaded() const
{
    std::lock_guard lock(zipMutex_);
    return archive_ == nullptr;
}

// Searches from the back, so the last of several entries with one name wins. Returns null when
// there is none.
const AssetEntry* AssetBundle::Find(std::string_view name) const
{
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

// Names come in index order, and a duplicated name appears once per entry.
std::vector<std::string> AssetBundle::GetAllAssetNames(std::optional<AssetType> type) const
{
    std::vector<std::string> names;
    for (const AssetEntry& entry : entries_)
        if (!type || entry.type == *type) names.push_back(entry.name);
    return names;
}

BundleError AssetBundle::Error(BundleErrorKind kind, std::string_view asset, std::string detail) const
{
    return BundleError(kind, name_, std::string(asset), path_.string(), std::move(detail));
}

// The type is checked only on the entry Find picks. With "logo" listed first as a texture and
// later as text, asking for the texture is a WrongType error.
const AssetEntry& AssetBundle::Require(std::string_view name, AssetType type) const
{
    const AssetEntry* entry = Find(name);
    if (!entry) throw Error(BundleErrorKind::MissingAsset, name, "no such asset in the bundle");
    if (entry->type != type)
        throw Error(BundleErrorKind::WrongType, name,
                    "the asset is a " + std::string(AssetTypeName(entry->type)) + ", not a " +
                        std::string(AssetTypeName(type)) + " (entry \"" + entry->entry + "\")");
    return *entry;
}

// `entry` must be an element of entries_ itself: its position is worked out from its address,
// which a copy would not have.
Bytes AssetBundle::ReadEntry(const AssetEntry& entry) const
{
    const std::size_t position = static_cast<std::size_t>(&entry - entries_.data());
    // Held for the whole read, since all threads share one archive handle and Unload may close it
    // only between reads.
    std::lock_guard lock(zipMutex_);
    if (!archive_) throw Error(BundleErrorKind::Unloaded, entry.name, "the bundle has been unloaded");
    Bytes bytes;
    std::string why;
    if (!ReadZipEntry(archive_, static_cast<zip_uint64_t>(zipIndex_[position]), bytes, why))
        throw Error(BundleErrorKind::ReadFailed, entry.name, "entry \"" + entry.entry + "\": " + why);
    return bytes;
}

Bytes AssetBundle::ReadBytes(std::string_view name, AssetType type) const { return ReadEntry(Require(name, type)); }

// The bytes are taken as they are, with no conversion or check of the encoding.
std::string AssetBundle::ReadText(std::string_view name, AssetType type) const
{
    Bytes bytes = ReadBytes(name, type);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

AssetData AssetBundle::ReadData(std::size_t position) const
{
    const AssetEntry& entry = entries_[position];
    AssetData data;
    data.bundle = name_;
    data.name = entry.name;
    data.type = entry.type;
    data.entry = entry.entry;
    data.path = path_.string();
    data.bytes = ReadEntry(entry);
    return data;
}

// Charges an asset's decoded size to the budget of its type before it is decoded. With a budget of
// 64 MiB and 40 used, 24 remain: an asset of 30 is refused and the count stays at 40. A budget of
// 0 means no limit.
void AssetBundle::Admit(const AssetData& data) const
{
    const auto [bytes, budget] = AssetDecoders::Measure(data);
    if (budget == 0) return;
    // Rounds up, so a single byte shows as 1 MiB and not as 0.
    auto mib = [](std::size_t n) { return std::to_string((n + (1u << 20) - 1) >> 20) + " MiB"; };
    // Covers the check and the addition together; otherwise two decoding threads could both claim
    // the last free room.
    std::lock_guard lock(budgetMutex_);
    std::size_t& used = budgetUsed_[data.type];
    // Compares with the room left instead of adding first, which could overflow for a huge size;
    // std::min keeps the subtraction from going below zero.
    if (bytes > budget - std::min(used, budget))
        throw Error(BundleErrorKind::BadContent, data.name,
                    "entry \"" + data.entry + "\": would take " + mib(bytes) + " decoded, and the bundle's " +
                        std::string(AssetTypeName(data.type)) + "s " + mib(used + bytes) + " together, over the budget of " +
                        mib(budget));
    used += bytes;
}

// Charges the budget, runs the decoder and labels the result. A BundleError passes through
// unchanged, while other standard exceptions become DecodeFailed with the asset and entry named.
std::shared_ptr<Asset> AssetBundle::Decode(AssetData&& data) const
{
    // Copied first because `data` is moved into the decoder, and the errors and labels below still
    // need these.
    const std::string asset = data.name;
    const std::string entry = data.entry;
    const AssetType type = data.type;
    Admit(data);
    std::shared_ptr<Asset> result;
    try {
        result = AssetDecoders::Decode(std::move(data));
    } catch (const BundleError&) {
        throw;
    } catch (const std::exception& e) {
        throw Error(BundleErrorKind::DecodeFailed, asset, "entry \"" + entry + "\": " + e.what());
    }
    if (!result) throw Error(BundleErrorKind::DecodeFailed, asset, "entry \"" + entry + "\": the decoder gave nothing");
    // What a bundle hands out carries the bundle's name for it, whatever the decoder named it.
    result->SetName(asset);
    result->SetOrigin(name_, type);
    return result;
}

// emplace leaves an existing slot alone, so if two threads decode the same entry, the first result
// stays and both get that object. Use the returned pointer, not the one passed in.
std::shared_ptr<Asset> AssetBundle::CacheOrKeep(std::size_t position, std::shared_ptr<Asset> asset)
{
    std::lock_guard lock(cacheMutex_);
    auto [it, inserted] = cache_.emplace(position, std::move(asset));
    return it->second;
}

// Decodes on the calling thread, whatever thread the type prefers. The cache lock is not held
// meanwhile, so other assets can be looked up during a slow decode.
std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name, AssetType type)
{
    const AssetEntry& entry = Require(name, type);
    const std::size_t position = static_cast<std::size_t>(&entry - entries_.data());
    {
        std::lock_guard lock(cacheMutex_);
        if (auto it = cache_.find(position); it != cache_.end()) return it->second;
    }
    return CacheOrKeep(position, Decode(ReadData(position)));
}

// Returns one asset per index entry, in index order, duplicated names included. The first failure
// throws, but what was decoded before it stays cached.
AssetList AssetBundle::LoadAllAssets()
{
    AssetList list;
    list.reserve(entries_.size());
    for (std::size_t position = 0; position < entries_.size(); ++position) {
        std::shared_ptr<Asset> cached;
        {
            std::lock_guard lock(cacheMutex_);
            if (auto it = cache_.find(position); it != cache_.end()) cached = it->second;
        }
        list.push_back(cached ? cached : CacheOrKeep(position, Decode(ReadData(position))));
    }
    return list;
}

// Works in two stages: loading threads read everything and decode what they may, then one main
// thread call decodes the rest, fills the cache and completes the task with the list in index
// order.
Task<AssetList> AssetBundle::LoadAllAssetsTask()
{
    struct Item {
        std::size_t position = 0;
        std::shared_ptr<Asset> asset;
        std::optional<AssetData> pending;  // decoded on the main thread (prepared here)
        std::exception_ptr error;
    };
    // Keeps the bundle alive until both stages are over, even if the caller drops it. The bundle
    // must already be owned by a shared_ptr.
    auto self = shared_from_this();
    TaskCompletionSource<AssetList> source;
    Task<AssetList> task = source.GetTask();
    LoadWorker::Run([self, source]() mutable {
        try {
            // Read and decoded on the loading threads together: reading shares the archive and goes one entry at a
            // time, and decoding one entry overlaps reading the next. Largest first: the bundle takes as long as its
            // slowest entry, which then starts at once instead of after the small ones.
            auto items = std::make_shared<std::vector<Item>>(self->entries_.size());
            std::vector<zip_uint64_t> size(items->size(), 0);
            {
                std::lock_guard lock(self->zipMutex_);
                // On an unloaded bundle the sizes all stay 0, and the reads below then report the
                // error.
                for (std::size_t position = 0; self->archive_ && position < items->size(); ++position) {
                    zip_stat_t stat;
                    Zip().stat_init(&stat);
                    if (Zip().stat_index(self->archive_, static_cast<zip_uint64_t>(self->zipIndex_[position]), 0,
                                         &stat) == 0 &&
                        (stat.valid & ZIP_STAT_SIZE))
                        size[position] = stat.size;
                }
            }
            std::vector<std::size_t> order(items->size());
            for (std::size_t position = 0; position < items->size(); ++position) {
                Item& item = (*items)[position];
                item.position = position;
                order[position] = position;
                std::lock_guard lock(self->cacheMutex_);
                // An asset already cached is used as it is and skips both read and decode.
                if (auto it = self->cache_.find(position); it != self->cache_.end()) item.asset = it->second;
            }
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return size[a] > size[b]; });
            // Each call works on a different item, so the items need no lock. The locals are
            // captured by reference, so ForEach must not return before its last call has.
            LoadWorker::ForEach(items->size(), [&](std::size_t k) {
                Item& item = (*items)[order[k]];
                if (item.asset) return;
                try {
                    item.pending = self->ReadData(item.position);
                    // The bytes stay in `pending` for a type that must be decoded elsewhere; the
                    // early return keeps the reset below from dropping them.
                    if (AssetDecoders::ThreadOf(item.pending->type) != DecodeThread::Worker) {
                        AssetDecoders::Prepare(*item.pending);
                        return;
                    }
                    item.asset = self->Decode(std::move(*item.pending));
                } catch (...) {
                    item.error = std::current_exception();
                }
                // Frees the entry's data, or what a failure left of it, without waiting for the
                // other items.
                item.pending.reset();
            });
            // The first failure in the bundle's order, as when they were decoded one by one.
            for (Item& item : *items)
                if (item.error) std::rethrow_exception(item.error);
            MainThread::Post([self, source, items]() mutable {
                try {
                    // Asked again here because Unload may have run between the two stages; without
                    // this, the emptied cache would be filled again.
                    if (self->IsUnloaded())
                        throw self->Error(BundleErrorKind::Unloaded, "", "the bundle was unloaded while loading");
                    AssetList list;
                    for (Item& item : *items) {
                        // No item has an error at this point, so each holds either an asset or
                        // data still to decode.
                        std::shared_ptr<Asset> asset = item.asset ? item.asset : self->Decode(std::move(*item.pending));
                        // The worker stage did not write to the cache, so an asset loaded singly
                        // in the meantime is kept and goes into the list.
                        list.push_back(self->CacheOrKeep(item.position, std::move(asset)));
                    }
                    source.SetResult(std::move(list));
                } catch (...) {
                    source.TrySetException(std::current_exception());
                }
            });
        } catch (...) {
            std::exception_ptr error = std::current_exception();
            MainThread::Post([source, error]() mutable { source.TrySetException(error); });
        }
    });
    return task;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync()
{
    return std::make_shared<AssetBundleRequest>(LoadAllAssetsTask());
}

// Closes the archive, leaves the registry and empties the cache. A second call finds nothing left
// to do in the archive or the cache.
void AssetBundle::Unload(bool unloadAllLoadedObjects)
{
    {
        // Waits for a read in progress. The lock ends with this block because lookups take the
        // registry lock first and the zip lock inside it; nesting them the other way round could
        // deadlock.
        std::lock_guard lock(zipMutex_);
        if (archive_) Zip().discard(archive_);
        archive_ = nullptr;
    }
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        auto it = r.bundles.find(key_);
        if (it != r.bundles.end()) {
            auto current = it->second.lock();
            // A newer bundle opened from the same path may own the slot by now and keeps it.
            if (!current || current.get() == this) r.bundles.erase(it);
        }
    }
    std::map<std::size_t, std::shared_ptr<Asset>> cache;
    {
        std::lock_guard lock(cacheMutex_);
        // Swapped out so that the assets are unloaded and released without the cache lock held.
        cache.swap(cache_);
    }
    // With true, cached assets are unloaded even if others still hold them; with false the bundle
    // only gives up its own references.
    if (unloadAllLoadedObjects)
        for (auto& [position, asset] : cache) asset->Unload();
}

AssetBundleCreateRequest::AssetBundleCreateRequest(Task<std::shared_ptr<AssetBundle>> task) : task_(std::move(task))
{
    // Logs a failure even if nobody ever asks the request for its error.
    task_.OnCompleted([task = task_] {
        if (auto error = task.Exception()) Log::Error(Log::Describe(error));
    });
}

bool AssetBundleCreateRequest::IsDone() const { return task_.IsCompleted(); }

// Null while the task is still running as well as after success, so ask IsDone first.
std::exception_ptr AssetBundleCreateRequest::Error() const { return task_.IsCompleted() ? task_.Exception() : nullptr; }

// Null until the task is done and also when it failed; it neither waits nor throws the stored
// error.
std::shared_ptr<AssetBundle> AssetBundleCreateRequest::Result() const
{
    if (!task_.IsCompleted() || task_.Exception()) return nullptr;
    return task_.Result();
}

AssetBundleRequest::AssetBundleRequest(Task<AssetList> task) : task_(std::move(task))
{
    task_.OnCompleted([task = task_] {
        if (auto error = task.Exception()) Log::Error(Log::Describe(error));
    });
}

bool AssetBundleRequest::IsDone() const { return task_.IsCompleted(); }

std::exception_ptr AssetBundleRequest::Error() const { return task_.IsCompleted() ? task_.Exception() : nullptr; }

// An empty list can mean unfinished, failed or a bundle without assets; IsDone and Error tell them
// apart.
AssetList AssetBundleRequest::AllAssets() const
{
    if (!task_.IsCompleted() || task_.Exception()) return {};
    return task_.Result();
}

}  // namespace engine
