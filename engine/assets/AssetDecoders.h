#pragma once
// Per-type decoders: the folders that understand a type plug in here, and every bundle uses them when it hands
// out assets. Register at start-up, before bundles load.
#include <functional>
#include <cstddef>
#include <memory>
#include <utility>

#include "engine/assets/Asset.h"

namespace engine {

// Returns the decoded asset; throws to refuse it (the bundle reports that with its name, asset and path).
using AssetDecoder = std::function<std::shared_ptr<Asset>(AssetData&& data)>;
// Optional first step of a main-thread decoder that may run on any thread (parsing text, say): it leaves its work
// in `data.prepared` for the decoder. Throwing leaves `prepared` empty; the decoder then meets the same fault and
// reports it in its place.
using AssetPreparer = std::function<void(AssetData& data)>;

// How many bytes an asset will take once decoded, read from its header without decoding it; 0 when unknown.
using AssetMeasure = std::function<std::size_t(const Bytes& bytes)>;

enum class DecodeThread {
    Main,  // runs on the main thread (anything touching the renderer or the mixer)
    Worker,  // may run on the loading thread of an asynchronous load (pure parsing)
};

struct AssetDecoders {
    // Replaces the decoder of `type`.
    static void Register(AssetType type, AssetDecoder decoder, DecodeThread thread = DecodeThread::Main,
                         AssetPreparer prepare = nullptr);
    // Back to the default (TextAsset for JSON and text types, BinaryAsset otherwise).
    static void Unregister(AssetType type);
    static DecodeThread ThreadOf(AssetType type);
    // The assets of `type` in one bundle may together take at most `budget` bytes decoded: the bundle refuses the
    // one that would cross it before decoding it (a picture whose header claims a huge size, say).
    static void RegisterBudget(AssetType type, AssetMeasure measure, std::size_t budget);
    // The decoded size of `data` by its type's measure, and that type's budget; {0, 0} when the type has none.
    static std::pair<std::size_t, std::size_t> Measure(const AssetData& data);
    // Runs the type's preparing step unless it has run; never throws. Thread-safe.
    static void Prepare(AssetData& data) noexcept;
    // Decodes with the registered or the default decoder (preparing first where that has not run). Thread-safe.
    static std::shared_ptr<Asset> Decode(AssetData&& data);
};

}  // namespace engine
