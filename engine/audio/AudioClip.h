#pragma once
// A sound: WAV or OGG bytes with their length. The mixer chunk is made on first play through SDL2_mixer,
// so clips decode on any thread and also without an audio device (the null mixer needs only the length).
#include <memory>
#include <string>

#include "engine/assets/Asset.h"

struct Mix_Chunk;

namespace engine {

class AudioClip : public Asset {
public:
    AudioClip(std::string bundle, std::string name, Bytes bytes, double lengthSeconds);
    ~AudioClip() override;
    std::string AssetTypeName() const override { return "audio clip"; }

    // Reads the length from the WAV or OGG header; throws std::runtime_error naming the asset when it is neither.
    static std::shared_ptr<AudioClip> FromBytes(Bytes bytes, std::string bundle, std::string name);
    // A clip of silence of the given length (tests, placeholders).
    static std::shared_ptr<AudioClip> Silence(double lengthSeconds, std::string name = "silence");

    // Seconds.
    double length() const { return lengthSeconds; }
    const std::string& name() const { return Name(); }

    // The SDL2_mixer chunk (the mixer must be open); null with a logged error if it cannot be decoded.
    Mix_Chunk* Chunk();

protected:
    void OnUnload() override;

private:
    Bytes bytes;
    double lengthSeconds = 0;
    Mix_Chunk* chunk = nullptr;
    bool chunkFailed = false;
};

// Length in seconds of WAV (RIFF) or OGG Vorbis bytes, or a negative value when the format is not recognised.
double ReadAudioLength(const Bytes& bytes);

}  // namespace engine
