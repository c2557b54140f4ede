/*
 * Turns source pictures into the bytes and sizes that a bundle stores. An SVG goes through
 * Rasterise to an SDL surface, which is then encoded either as a pixel header followed by one zstd
 * frame, or as a PNG written through an in-memory SDL stream. A PNG source is decoded only to
 * check it and learn its size. Surfaces pass from Rasterise to its caller, which frees them after
 * encoding.
 */
#include "tools/packer/Pictures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <zstd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/PixelPayload.h"

namespace packer {
namespace {

// A growable in-memory SDL stream, so PNGs are written without a temporary file.
struct MemoryStream {
    // Not owned: the caller's buffer must outlive the stream.
    engine::Bytes* bytes;
    // May lie past the end after a seek; reads then return 0, and a write first grows the buffer
    // over the gap.
    std::size_t position = 0;
};

Sint64 StreamSize(SDL_RWops* rw)
{
    auto* s = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
    return static_cast<Sint64>(s->bytes->size());
}

// Returns the new position. With 100 bytes held, offset -8 from RW_SEEK_END gives 92. A target
// below 0 returns SDL's error value -1 and leaves the position alone.
Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence)
{
    auto* s = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0
        : whence == RW_SEEK_CUR         ? static_cast<Sint64>(s->position)
                                        : static_cast<Sint64>(s->bytes->size());
    Sint64 target = base + offset;
    if (target < 0) return SDL_SetError("seek before the start");
    s->position = static_cast<std::size_t>(target);
    return target;
}

size_t StreamRead(SDL_RWops* rw, void* ptr, size_t size, size_t count)
{
    auto* s = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
    if (size == 0 || s->position >= s->bytes->size()) return 0;
    // Whole items only: with 10 bytes left and items of 4, two are read and the last 2 bytes stay
    // unread. The test above also keeps size 0 out of this division.
    std::size_t items = std::min(count, (s->bytes->size() - s->position) / size);
    std::memcpy(ptr, s->bytes->data() + s->position, items * size);
    s->position += items * size;
    return items;
}

size_t StreamWrite(SDL_RWops* rw, const void* ptr, size_t size, size_t count)
{
    auto* s = static_cast<MemoryStream*>(rw->hidden.unknown.data1);
    std::size_t length = size * count;
    // Grows but never shrinks. Writing 8 bytes at position 4 of a 10-byte buffer makes it 12 long,
    // while a write that ends inside keeps the bytes after it.
    if (s->bytes->size() < s->position + length) s->bytes->resize(s->position + length);
    if (length) std::memcpy(s->bytes->data() + s->position, ptr, length);
    s->position += length;
    return count;
}

// Frees the stream's state and the SDL handle but not the bytes, so the written picture stays with
// the caller.
int StreamClose(SDL_RWops* rw)
{
    delete static_cast<MemoryStream*>(rw->hidden.unknown.data1);
    SDL_FreeRW(rw);
    return 0;
}

// Writing starts at position 0 over whatever `bytes` holds, so callers clear it first or an old,
// longer content would leave a tail. Closing the stream releases the MemoryStream allocated here.
SDL_RWops* OpenMemoryStream(engine::Bytes& bytes)
{
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = new MemoryStream{&bytes};
    return rw;
}

}  // namespace

// Decodes the whole picture rather than trusting the signature, so a broken body fails here too.
// Width and height are set only on success.
bool MeasurePng(const engine::Bytes& png, int& width, int& height, std::string& why)
{
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    // SDL gives no stream for empty data, so an empty file ends here as well. IMG_isPNG puts the
    // read position back, which lets the loader start from the first byte.
    if (!rw || !IMG_isPNG(rw)) {
        if (rw) SDL_RWclose(rw);
        why = "not a PNG picture";
        return false;
    }
    SDL_Surface* surface = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!surface) {
        why = std::string("the PNG picture cannot be read: ") + IMG_GetError();
        return false;
    }
    width = surface->w;
    height = surface->h;
    SDL_FreeSurface(surface);
    return true;
}

namespace {

// On success the caller owns the surface and must free it; on failure nothing is left to free.
SDL_Surface* Rasterise(const engine::Bytes& svg, std::string& why)
{
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw || !IMG_isSVG(rw)) {
        if (rw) SDL_RWclose(rw);
        why = "not an SVG picture (no <svg> element near the start)";
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (!surface) {
        why = std::string("the SVG picture cannot be rasterised: ") + IMG_GetError();
        return nullptr;
    }
    if (surface->w <= 0 || surface->h <= 0) {
        SDL_FreeSurface(surface);
        why = "the SVG picture has no size (give the <svg> element a width and a height)";
        return nullptr;
    }
    return surface;
}

// The surface's pixels in the game's texture format (RGBA32), compressed.
bool Pack(SDL_Surface* surface, engine::Bytes& out, std::string& why)
{
    // `rgba` may be the very surface passed in, so each release below first checks that it is a
    // separate copy. The original stays with the caller.
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
        ? surface
        : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        why = std::string("the rasterised picture cannot be converted: ") + SDL_GetError();
        return false;
    }
    if (static_cast<std::uint32_t>(rgba->w) > engine::PixelPayload::kMaxSide ||
        static_cast<std::uint32_t>(rgba->h) > engine::PixelPayload::kMaxSide) {
        if (rgba != surface) SDL_FreeSurface(rgba);
        why = "the picture is larger than " + std::to_string(engine::PixelPayload::kMaxSide) + " pixels a side";
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(rgba->h));
    // A surface row can be padded, so its pitch may exceed the row's own bytes. A picture 3 wide
    // and 2 high packs to 24 bytes even if the pitch is 16.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch, row);
    const std::vector<std::uint8_t> header =
        engine::PixelPayload::Header(static_cast<std::uint32_t>(rgba->w), static_cast<std::uint32_t>(rgba->h));
    if (rgba != surface) SDL_FreeSurface(rgba);
    // Level 9: most of the size the slow levels reach, packed in a fraction of their time; undoing is as fast.
    std::vector<std::uint8_t> frame(ZSTD_compressBound(pixels.size()));
    // The result is either the frame's length or an error code, so it must pass ZSTD_isError
    // before it is used as a size.
    const std::size_t size = ZSTD_compress(frame.data(), frame.size(), pixels.data(), pixels.size(), 9);
    if (ZSTD_isError(size)) {
        why = std::string("the picture cannot be compressed: ") + ZSTD_getErrorName(size);
        return false;
    }
    // Only the `size` bytes really used are kept, not the worst-case buffer.
    out.resize(header.size() + size);
    std::memcpy(out.data(), header.data(), header.size());
    std::memcpy(out.data() + header.size(), frame.data(), size);
    return true;
}

}  // namespace

bool RasteriseSvg(const engine::Bytes& svg, Picture& out, std::string& why)
{
    SDL_Surface* surface = Rasterise(svg, why);
    if (!surface) return false;
    out.width = surface->w;
    out.height = surface->h;
    out.bytes.clear();
    // `out.bytes` is filled only as the last step of packing, so it stays empty on failure
    // although the width and height are already set.
    const bool ok = Pack(surface, out.bytes, why);
    SDL_FreeSurface(surface);
    return ok;
}

bool RasteriseSvgToPng(const engine::Bytes& svg, Picture& out, std::string& why)
{
    SDL_Surface* surface = Rasterise(svg, why);
    if (!surface) return false;
    out.width = surface->w;
    out.height = surface->h;
    out.bytes.clear();
    SDL_RWops* sink = OpenMemoryStream(out.bytes);
    // The final 1 makes SDL_image close the sink, which runs StreamClose, so it must not be closed
    // again here. A save that fails midway may leave partial bytes in `out`.
    int status = sink ? IMG_SavePNG_RW(surface, sink, 1) : -1;
    SDL_FreeSurface(surface);
    if (status != 0) {
        why = std::string("the rasterised picture cannot be saved as PNG: ") + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace packer
