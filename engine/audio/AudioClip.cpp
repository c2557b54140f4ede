/*
 * Works out the length of WAV and OGG bytes from their headers and turns a clip into a mixer chunk
 * when it is first needed. FromBytes refuses bytes without a readable length; Silence builds a WAV
 * in memory. Chunk keeps what it decodes until OnUnload frees it; both work on the same pointer,
 * and null there means there is nothing to free.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <stdexcept>

#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Independent of the machine's byte order; p must have four readable bytes. 40 1F 00 00 gives
// 0x1F40, or 8000.
uint32_t Le32(const std::byte* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Walks the RIFF chunks for the byte rate in "fmt " and the size of "data", which must come later:
// 32000 data bytes at 16000 bytes a second last 2 s. Gives -1 when either is missing.
double WavLength(const Bytes& b)
{
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return -1;
    uint32_t byteRate = 0;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        uint32_t size = Le32(b.data() + pos + 4);
        const std::byte* body = b.data() + pos + 8;
        size_t avail = b.size() - pos - 8;
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0 && avail >= 16) {
            byteRate = Le32(body + 8);
        } else if (std::memcmp(b.data() + pos, "data", 4) == 0) {
            if (byteRate == 0) return -1;
            // A declared size beyond the end of the buffer counts only the bytes present.
            size_t dataBytes = std::min<size_t>(size, avail);
            return static_cast<double>(dataBytes) / byteRate;
        }
        pos += 8 + size + (size & 1);
    }
    return -1;
}

double OggLength(const Bytes& b)
{
    if (b.size() < 58 || std::memcmp(b.data(), "OggS", 4) != 0) return -1;
    // Identification header of the first packet: "\x01vorbis", version, channels, sample rate.
    const char id[] = "\x01vorbis";
    const std::byte* start = b.data();
    const std::byte* hit = nullptr;
    for (size_t i = 0; i + 7 + 9 <= std::min<size_t>(b.size(), 512); ++i)
        if (std::memcmp(start + i, id, 7) == 0) {
            hit = start + i;
            break;
        }
    if (!hit) return -1;
    uint32_t rate = Le32(hit + 7 + 4 + 1);
    if (rate == 0) return -1;
    // The granule position of the last page is the total sample count.
    for (size_t i = b.size() - 14; i > 0; --i) {
        if (std::memcmp(start + i, "OggS", 4) == 0) {
            uint64_t granule = 0;
            // The position is 8 little-endian bytes at offset 6 of the page, folded in from the
            // highest; starting 14 from the end keeps the last of them, i + 13, inside the buffer.
            for (int k = 7; k >= 0; --k) granule = (granule << 8) | uint64_t(start[i + 6 + size_t(k)]);
            if (granule == ~uint64_t{0}) continue;  // a page where no packet ends carries no position
            return static_cast<double>(granule) / rate;
        }
    }
    return -1;
}

}  // namespace

double ReadAudioLength(const Bytes& bytes)
{
    double l = WavLength(bytes);
    return l >= 0 ? l : OggLength(bytes);
}

AudioClip::AudioClip(std::string bundle, std::string name, Bytes b, double len)
    : Asset(std::move(bundle), std::move(name), AssetType::AudioClip), bytes(std::move(b)), lengthSeconds(len)
{
}

AudioClip::~AudioClip() { OnUnload(); }

std::shared_ptr<AudioClip> AudioClip::FromBytes(Bytes b, std::string bundle, std::string name)
{
    double len = ReadAudioLength(b);
    if (len < 0) throw std::runtime_error("audio clip " + bundle + " " + name + " is neither WAV nor OGG Vorbis");
    return std::make_shared<AudioClip>(std::move(bundle), std::move(name), std::move(b), len);
}

std::shared_ptr<AudioClip> AudioClip::Silence(double len, std::string name)
{
    // 8 kHz mono 16-bit PCM of zeros.
    const uint32_t rate = 8000, dataBytes = static_cast<uint32_t>(len * rate) * 2;
    Bytes b(44 + dataBytes);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + size_t(i)] = std::byte((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&](size_t at, uint16_t v) {
        b[at] = std::byte(v & 0xFF);
        b[at + 1] = std::byte(v >> 8);
    };
    std::memcpy(b.data(), "RIFF", 4);
    put32(4, 36 + dataBytes);
    std::memcpy(b.data() + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, rate);
    put32(28, rate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(b.data() + 36, "data", 4);
    put32(40, dataBytes);
    // Taken from the whole samples written, so it matches what WavLength would read; a len of 0.5
    // gives 4000 samples, 8000 bytes and 0.5 s again.
    double real = static_cast<double>(dataBytes) / (rate * 2);
    return std::make_shared<AudioClip>("", std::move(name), std::move(b), real);
}

Mix_Chunk* AudioClip::Chunk()
{
    // A failure is remembered: later calls return null without decoding or logging again.
    if (chunk || chunkFailed || bytes.empty()) return chunk;
    std::string error;
    const MixerLibrary* mix = MixerLibrary::Get(&error);
    // Does not copy, so bytes must last through LoadWAV_RW, whose 1 makes it close rw.
    SDL_RWops* rw = mix ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())) : nullptr;
    chunk = rw ? mix->LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        chunkFailed = true;
        Log::Error("cannot decode audio clip " + BundleName() + " " + Name() + ": " + (mix ? SDL_GetError() : error));
    }
    return chunk;
}

void AudioClip::OnUnload()
{
    if (chunk) {
        // A chunk must not be freed while a channel still plays it.
        const MixerLibrary& mix = *MixerLibrary::Get();  // loaded: it made the chunk
        int open = 0;
        // QuerySpec gives 0 when the device is closed, and then there is no channel to halt;
        // AllocateChannels(-1) only reports the count.
        if (mix.QuerySpec(nullptr, nullptr, nullptr)) open = mix.AllocateChannels(-1);
        for (int ch = 0; ch < open; ++ch)
            if (mix.GetChunk(ch) == chunk) mix.HaltChannel(ch);
        mix.FreeChunk(chunk);
        chunk = nullptr;
    }
}

}  // namespace engine
