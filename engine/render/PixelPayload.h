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
    // Checks the header and the frame around the pixels (its size, its end, nothing after it) without decoding
    // them, and gives the picture's size; false with the reason in `why`. What Decode finds besides is damage
    // inside the frame.
    static bool Check(const void* data, std::size_t size, int& width, int& height, std::string& why);
    // A new RGBA32 surface with the pixels, or null with the reason in `why` (a bad header, a damaged or short
    // frame, bytes after it, no zstd library).
    static SDL_Surface* Decode(const void* data, std::size_t size, std::string& why);
    // The packed form of RGBA32 pixels (rows `pitch` bytes apart), or empty with the reason in `why`.
    static std::vector<std::uint8_t> Encode(const void* rgba, int width, int height, int pitch, std::string& why);
    // Packs pixels a few rows at a time, keeping only the packed bytes: a picture read back in strips is never whole
    // in memory.
    class Packer {
    public:
        Packer(int width, int height);
        ~Packer();
        Packer(const Packer&) = delete;
        Packer& operator=(const Packer&) = delete;
        // The next `count` RGBA32 rows, `pitch` bytes apart; false (and the reason in Error) once anything failed.
        bool Add(const void* rows, int count, int pitch);
        // The packed picture once every row came, else empty (the reason in Error).
        std::vector<std::uint8_t> Finish();
        const std::string& Error() const { return why; }

    private:
        bool Push(const void* data, std::size_t size, bool end);
        void* context = nullptr;
        std::size_t rowBytes = 0;
        int rowsLeft = 0;
        std::vector<std::uint8_t> out;
        std::string why;
    };
    // Reads a packed picture's pixels a few rows at a time, top to bottom.
    class Unpacker {
    public:
        // Checks the header and frame as Decode does (the reason in Error when they are refused).
        Unpacker(const void* data, std::size_t size);
        ~Unpacker();
        Unpacker(const Unpacker&) = delete;
        Unpacker& operator=(const Unpacker&) = delete;
        int Width() const { return width; }
        int Height() const { return height; }
        // The next `count` rows into `rows`, `pitch` bytes apart; false with the reason in Error.
        bool Next(void* rows, int count, int pitch);
        const std::string& Error() const { return why; }

    private:
        void* context = nullptr;
        const std::uint8_t* frame = nullptr;
        std::size_t frameSize = 0, read = 0;
        int width = 0, height = 0, rowsLeft = 0;
        std::string why;
    };
    // Opens the decompression library (once, for the process; a later Decode finds it open), or false with the
    // reason in *why.
    static bool OpenLibrary(std::string* why = nullptr);
};

}  // namespace engine
