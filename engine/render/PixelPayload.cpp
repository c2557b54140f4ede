#include "engine/render/PixelPayload.h"

#include <SDL.h>
#include <zstd.h>

#include <cstring>
#include <memory>

#include "engine/core/SharedLibrary.h"

namespace engine {
namespace {

// libzstd, opened when first needed: linking it would add to every start, also one that reads no picture. The
// symbols are "ZSTD_" and the name.
#define POND_ZSTD_ENTRY_POINTS(X)                                                     \
    X(size_t, decompress, (void* dst, size_t capacity, const void* src, size_t size)) \
    X(unsigned, isError, (size_t code))                                               \
    X(const char*, getErrorName, (size_t code))                                       \
    X(unsigned long long, getFrameContentSize, (const void* src, size_t size))        \
    X(size_t, findFrameCompressedSize, (const void* src, size_t size))

struct ZstdLibrary {
    POND_ENTRY_POINTS(POND_ZSTD_ENTRY_POINTS)
};

#undef POND_ZSTD_ENTRY_POINTS

const ZstdLibrary* Zstd(std::string* error)
{
    return OpenEntryPoints<ZstdLibrary>("libzstd.so.1", "zstd", "ZSTD_", error);
}

// Packing at run time (pictures made in code), bound apart: reading pictures needs none of it.
#define POND_ZSTD_PACK_ENTRY_POINTS(X)                                                                      \
    X(size_t, compress, (void* dst, size_t capacity, const void* src, size_t size, int level))              \
    X(size_t, compressBound, (size_t size))                                                                 \
    X(unsigned, isError, (size_t code))                                                                     \
    X(const char*, getErrorName, (size_t code))

struct ZstdPackLibrary {
    POND_ENTRY_POINTS(POND_ZSTD_PACK_ENTRY_POINTS)
};

#undef POND_ZSTD_PACK_ENTRY_POINTS

std::uint32_t ReadLe32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void WriteLe32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

bool PixelPayload::Is(const void* data, std::size_t size)
{
    return data && size >= sizeof kMagic && std::memcmp(data, kMagic, sizeof kMagic) == 0;
}

std::vector<std::uint8_t> PixelPayload::Header(std::uint32_t width, std::uint32_t height)
{
    std::vector<std::uint8_t> header(kHeaderSize);
    std::memcpy(header.data(), kMagic, sizeof kMagic);
    WriteLe32(header.data() + 4, kLayoutRgba);
    WriteLe32(header.data() + 8, width);
    WriteLe32(header.data() + 12, height);
    return header;
}

std::string PixelPayload::SizeProblem(std::uint64_t width, std::uint64_t height)
{
    const std::string size = "size " + std::to_string(width) + " x " + std::to_string(height) + " is out of range";
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return size + " (1 to " + std::to_string(kMaxSide) + " pixels a side; no screen needs more)";
    if (width * height * 4 > kMaxBytes)
        return size + " (" + std::to_string((width * height * 4) >> 20) + " MiB decoded, over the texture budget of " +
            std::to_string(kMaxBytes >> 20) + " MiB)";
    return "";
}

std::size_t PixelPayload::DecodedSize(const void* data, std::size_t size)
{
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* b = static_cast<const std::uint8_t*>(data);
    std::uint64_t width = 0, height = 0;
    if (Is(data, size) && size >= kHeaderSize) {
        width = ReadLe32(b + 8);
        height = ReadLe32(b + 12);
    } else if (data && size >= 24 && std::memcmp(b, kPng, sizeof kPng) == 0 && std::memcmp(b + 12, "IHDR", 4) == 0) {
        auto be32 = [b](std::size_t at) {
            return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
                static_cast<std::uint32_t>(b[at + 2]) << 8 | static_cast<std::uint32_t>(b[at + 3]);
        };
        width = be32(16);
        height = be32(20);
    }
    return static_cast<std::size_t>(width * height * 4);
}

bool PixelPayload::OpenLibrary(std::string* why) { return Zstd(why) != nullptr; }

std::vector<std::uint8_t> PixelPayload::Encode(const void* rgba, int width, int height, int pitch, std::string& why)
{
    if (!rgba || width < 1 || height < 1 || pitch < width * 4) {
        why = "no pixels to pack";
        return {};
    }
    if (std::string problem = SizeProblem(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height));
        !problem.empty()) {
        why = "the picture's " + problem;
        return {};
    }
    const ZstdPackLibrary* z = OpenEntryPoints<ZstdPackLibrary>("libzstd.so.1", "zstd", "ZSTD_", &why);
    if (!z) return {};
    const std::size_t row = static_cast<std::size_t>(width) * 4, size = row * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> staging;
    const void* source = rgba;
    if (static_cast<std::size_t>(pitch) != row) {
        staging.resize(size);
        for (int y = 0; y < height; ++y)
            std::memcpy(staging.data() + static_cast<std::size_t>(y) * row,
                        static_cast<const std::uint8_t*>(rgba) + static_cast<std::size_t>(y) * pitch, row);
        source = staging.data();
    }
    // Left uninitialised: of the worst case's room only the pages the packed bytes fill become memory.
    const std::size_t room = z->compressBound(size);
    std::unique_ptr<std::uint8_t[]> frame(new std::uint8_t[room]);
    // The fastest level: this runs in a frame, and pictures made in code are mostly flat colour or clear.
    const size_t packed = z->compress(frame.get(), room, source, size, 1);
    if (z->isError(packed)) {
        why = std::string("cannot pack the picture: ") + z->getErrorName(packed);
        return {};
    }
    std::vector<std::uint8_t> out = Header(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    out.insert(out.end(), frame.get(), frame.get() + packed);
    return out;
}

namespace {

// Checks the payload's header and frame; on success the frame's place and its decoded size.
bool Frame(const void* data, std::size_t size, const std::uint8_t*& frame, std::size_t& frameSize,
           std::uint32_t& width, std::uint32_t& height, const ZstdLibrary*& z, std::string& why)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (!PixelPayload::Is(data, size)) {
        why = "not a packed picture (no PKPX header)";
        return false;
    }
    if (size < PixelPayload::kHeaderSize) {
        why = "the packed picture's header is cut short (" + std::to_string(size) + " bytes)";
        return false;
    }
    const std::uint32_t layout = ReadLe32(bytes + 4);
    width = ReadLe32(bytes + 8);
    height = ReadLe32(bytes + 12);
    if (layout != PixelPayload::kLayoutRgba) {
        why = "the packed picture has the unknown pixel layout " + std::to_string(layout);
        return false;
    }
    if (std::string problem = PixelPayload::SizeProblem(width, height); !problem.empty()) {
        why = "the packed picture's " + problem;
        return false;
    }
    const std::size_t expected = static_cast<std::size_t>(width) * height * 4;
    frame = bytes + PixelPayload::kHeaderSize;
    frameSize = size - PixelPayload::kHeaderSize;
    z = Zstd(&why);
    if (!z) return false;
    const unsigned long long content = z->getFrameContentSize(frame, frameSize);
    if (content == ZSTD_CONTENTSIZE_ERROR || content == ZSTD_CONTENTSIZE_UNKNOWN) {
        why = "the packed picture's pixels are not a zstd frame of known size";
        return false;
    }
    if (content != expected) {
        why = "the packed picture's pixels hold " + std::to_string(content) + " bytes, not the " +
            std::to_string(expected) + " of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return false;
    }
    const size_t used = z->findFrameCompressedSize(frame, frameSize);
    if (z->isError(used) || used != frameSize) {
        why = z->isError(used)
            ? std::string("the packed picture's pixels are damaged: ") + z->getErrorName(used)
            : "the packed picture has " + std::to_string(frameSize - used) + " bytes after its pixels";
        return false;
    }
    return true;
}

bool Decompress(const ZstdLibrary* z, void* target, std::size_t expected, const std::uint8_t* frame,
                std::size_t frameSize, std::string& why)
{
    const size_t done = z->decompress(target, expected, frame, frameSize);
    if (z->isError(done) || done != expected) {
        why = z->isError(done) ? std::string("the packed picture's pixels are damaged: ") + z->getErrorName(done)
                               : "the packed picture's pixels end early";
        return false;
    }
    return true;
}

}  // namespace

bool PixelPayload::DecodeInto(const void* data, std::size_t size, std::vector<std::uint8_t>& pixels, int& width,
                              int& height, std::string& why)
{
    const std::uint8_t* frame = nullptr;
    std::size_t frameSize = 0;
    std::uint32_t w = 0, h = 0;
    const ZstdLibrary* z = nullptr;
    if (!Frame(data, size, frame, frameSize, w, h, z, why)) return false;
    const std::size_t expected = static_cast<std::size_t>(w) * h * 4;
    pixels.resize(expected);
    if (!Decompress(z, pixels.data(), expected, frame, frameSize, why)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

SDL_Surface* PixelPayload::Decode(const void* data, std::size_t size, std::string& why)
{
    const std::uint8_t* frame = nullptr;
    std::size_t frameSize = 0;
    std::uint32_t width = 0, height = 0;
    const ZstdLibrary* z = nullptr;
    if (!Frame(data, size, frame, frameSize, width, height, z, why)) return nullptr;
    const std::size_t expected = static_cast<std::size_t>(width) * height * 4;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        why = std::string("cannot create the surface: ") + SDL_GetError();
        return nullptr;
    }
    // Straight into the surface when its rows have no gaps (RGBA32 rows never do), else row by row from a copy.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    const bool direct = static_cast<std::size_t>(s->pitch) == row;
    std::vector<std::uint8_t> staging(direct ? 0 : expected);
    void* target = direct ? s->pixels : staging.data();
    if (!Decompress(z, target, expected, frame, frameSize, why)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    if (!direct)
        for (std::uint32_t y = 0; y < height; ++y)
            std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                        staging.data() + y * row, row);
    return s;
}

}  // namespace engine
