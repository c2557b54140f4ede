/*
 * Keeps one process-wide table of decoders and budgets by asset type and applies them to asset
 * data. Measure, Prepare and Decode copy the callbacks they need under the mutex and run them
 * after releasing it, so a callback may call back in here and a slow decode holds up no other
 * thread. Prepare may run ahead of Decode and passes its work on in data.prepared.
 */
#include "engine/assets/AssetDecoders.h"

#include <map>
#include <mutex>

#include "engine/assets/AssetBundleManifest.h"

namespace engine {
namespace {

struct Entry {
    AssetDecoder decoder;
    DecodeThread thread = DecodeThread::Main;
    AssetPreparer prepare;
};

struct Budget {
    AssetMeasure measure;
    std::size_t bytes = 0;
};

// Budgets are kept apart from entries, so removing a decoder leaves the type's budget in force.
struct Registry {
    std::mutex mutex;
    std::map<AssetType, Entry> entries;
    std::map<AssetType, Budget> budgets;
};

Registry& TheRegistry()
{
    // Built on the first call, so registering from another file's static initialiser works too.
    static Registry registry;
    return registry;
}

std::shared_ptr<Asset> DecodeDefault(AssetData&& data)
{
    switch (data.type) {
        case AssetType::Manifest:
            return AssetBundleManifest::Parse(data);
        case AssetType::Texture:
        case AssetType::AudioClip:
        case AssetType::Font:
            return std::make_shared<BinaryAsset>(std::move(data));
        // Any type not listed above, including one added later, becomes a TextAsset.
        default:
            return std::make_shared<TextAsset>(std::move(data));
    }
}

}  // namespace

void AssetDecoders::Register(AssetType type, AssetDecoder decoder, DecodeThread thread, AssetPreparer prepare)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // An empty decoder removes the whole entry, its thread and preparing step included.
    if (!decoder) {
        r.entries.erase(type);
        return;
    }
    r.entries[type] = Entry{std::move(decoder), thread, std::move(prepare)};
}

void AssetDecoders::RegisterBudget(AssetType type, AssetMeasure measure, std::size_t budget)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    if (!measure) {
        r.budgets.erase(type);
        return;
    }
    r.budgets[type] = Budget{std::move(measure), budget};
}

std::pair<std::size_t, std::size_t> AssetDecoders::Measure(const AssetData& data)
{
    Budget budget;
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        auto it = r.budgets.find(data.type);
        if (it == r.budgets.end()) return {0, 0};
        budget = it->second;
    }
    return {budget.measure(data.bytes), budget.bytes};
}

void AssetDecoders::Unregister(AssetType type)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.entries.erase(type);
}

DecodeThread AssetDecoders::ThreadOf(AssetType type)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.entries.find(type);
    // The defaults are plain parsing, safe anywhere.
    return it == r.entries.end() ? DecodeThread::Worker : it->second.thread;
}

void AssetDecoders::Prepare(AssetData& data) noexcept
{
    if (data.prepared.has_value()) return;
    AssetPreparer prepare;
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        auto it = r.entries.find(data.type);
        if (it != r.entries.end()) prepare = it->second.prepare;
    }
    if (!prepare) return;
    // Nothing may escape a noexcept function, or the program would end. The reset matters when the
    // step stored something before throwing: Decode would take that for finished work.
    try {
        prepare(data);
    } catch (...) {
        // The decoder runs the step again and reports the fault with the asset's name.
        data.prepared.reset();
    }
}

std::shared_ptr<Asset> AssetDecoders::Decode(AssetData&& data)
{
    // Both are copied under one lock, so they come from the same registration even if Register
    // replaces it meanwhile.
    AssetDecoder decoder;
    AssetPreparer prepare;
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        auto it = r.entries.find(data.type);
        if (it != r.entries.end()) {
            decoder = it->second.decoder;
            prepare = it->second.prepare;
        }
    }
    if (!decoder) return DecodeDefault(std::move(data));
    // Unprepared (a synchronous load, or the step failed): here, so its fault reaches the caller.
    if (prepare && !data.prepared.has_value()) prepare(data);
    return decoder(std::move(data));
}

}  // namespace engine
