/*
 * Ties audio to the engine's registries: one function describes AudioSource and its settings to
 * the component registry, the other installs the decoder that makes an AudioClip from loaded
 * bytes.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/assets/AssetDecoders.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents()
{
    ComponentRegistry::Instance()
        .Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Property("volume", &AudioSource::SetVolume);
}

void RegisterAudioDecoders()
{
    AssetDecoders::Register(
        AssetType::AudioClip,
        [](AssetData&& d) -> std::shared_ptr<Asset> {
            // FromBytes throws on an unknown format, so no clip without a length results.
            return AudioClip::FromBytes(std::move(d.bytes), d.bundle, d.name);
        },
        DecodeThread::Worker);
}

}  // namespace engine
