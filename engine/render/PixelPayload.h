#pragma once
// The packed form of a picture: its decoded pixels, compressed with zstd, which undoes many times faster than a PNG
// decodes (a PNG spends its time inflating and undoing row filters, on the start-up's path).
//   bytes 0..3    "PKPX"
//   bytes 4..7    layout version, 1: RGBA bytes in memory order (SDL_PIXELFORMAT_RGBA32), rows top to bottom, no gaps
//   bytes 8..11   width, bytes 12..15 height (little-endian, 1 .. kMaxSide each, within kMaxBytes decoded)
//   bytes 16..    one zstd frame holding exactly width * height * 4 bytes, and nothing after it
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

struct PixelPayload {
    static constexpr char kMagic[4] = {'P', 'K', 'P', 'X'};
    static constexpr std::uint32_t kLayoutRgba = 1;
    static constexpr std::size_t kHeaderSize = 16;
    // No screen needs a picture wider or taller than this (twice the screen's long side and more), and one of
    // that size already takes the whole texture budget of the game.
    static constexpr std::uint32_t kMaxSide = 4096;
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    // Starts with the magic: a payload of this form (else another picture format, such as PNG).
    static bool Is(const void* data, std::size_t size);
    // The 16 header bytes for a picture of that size.
    static std::vector<std::uint8_t> Header(std::uint32_t width, std::uint32_t height);
    // Why a picture of that size is refused ("" when it is not): read from a header, before anything is decoded.
    static std::string SizeProblem(std::uint64_t width, std::uint64_t height);
    // The bytes a packed or PNG picture takes decoded (4 a pixel), read from its header; 0 when the bytes are
    // neither or the header is cut short.
    static std::size_t DecodedSize(const void* data, std::size_t size);
    // A new RGBA32 surface with the pixels, or null with the reason in `why` (a bad header, a damaged or short
    // frame, bytes after it, no zstd library).
    static SDL_Surface* Decode(const void* data, std::size_t size, std::string& why);
    // The same into `pixels` (resized to width * height * 4 bytes, rows without gaps), with its size; false with the
    // reason in `why`. For a caller that decodes many pictures into one buffer.
    static bool DecodeInto(const void* data, std::size_t size, std::vector<std::uint8_t>& pixels, int& width,
                           int& height, std::string& why);
    // The packed form of RGBA32 pixels (rows `pitch` bytes apart), or empty with the reason in `why`.
    static std::vector<std::uint8_t> Encode(const void* rgba, int width, int height, int pitch, std::string& why);
    // Opens the decompression library (once, for the process; a later Decode finds it open), or false with the
    // reason in *why.
    static bool OpenLibrary(std::string* why = nullptr);
};

}  // namespace engine
