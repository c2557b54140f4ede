#pragma once
// Per-type decoders: the folders that understand a type plug in here, and every bundle uses them when it hands
// out assets. Register at start-up, before bundles load.
#include <functional>
#include <memory>

#include "engine/assets/Asset.h"

namespace engine {

// Returns the decoded asset; throws to refuse it (the bundle reports that with its name, asset and path).
using AssetDecoder = std::function<std::shared_ptr<Asset>(AssetData&& data)>;

enum class DecodeThread {
    Main,  // runs on the main thread (anything touching the renderer or the mixer)
    Worker,  // may run on the loading thread of an asynchronous load (pure parsing)
};

struct AssetDecoders {
    // Replaces the decoder of `type`.
    static void Register(AssetType type, AssetDecoder decoder, DecodeThread thread = DecodeThread::Main);
    // Back to the default (TextAsset for JSON and text types, BinaryAsset otherwise).
    static void Unregister(AssetType type);
    static DecodeThread ThreadOf(AssetType type);
    // Decodes with the registered or the default decoder. Thread-safe.
    static std::shared_ptr<Asset> Decode(AssetData&& data);
};

}  // namespace engine
