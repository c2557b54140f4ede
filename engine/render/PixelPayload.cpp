/*
 * Turns RGBA pixels into a 16-byte header followed by one zstd frame and back, either a whole
 * picture at once or in strips of rows. Both ways of reading pass through Frame, which checks the
 * header and the frame's stated size before room for pixels or a decoding context is made, while
 * both ways of packing go through SizeProblem and Header. The strip classes carry a zstd context,
 * a count of rows still due and an error text; once that text is set, further calls are refused.
 * Rows go top to bottom, and Finish closes the frame after the last one. Calls into zstd go
 * through tables of entry points opened at run time.
 */
#include "engine/render/PixelPayload.h"

#include <SDL.h>
#include <zstd.h>

#include <algorithm>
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
#define POND_ZSTD_PACK_ENTRY_POINTS(X)                                                         \
    X(size_t, compress, (void* dst, size_t capacity, const void* src, size_t size, int level)) \
    X(size_t, compressBound, (size_t size))                                                    \
    X(unsigned, isError, (size_t code))                                                        \
    X(const char*, getErrorName, (size_t code))

struct ZstdPackLibrary {
    POND_ENTRY_POINTS(POND_ZSTD_PACK_ENTRY_POINTS)
};

#undef POND_ZSTD_PACK_ENTRY_POINTS

// Packing and reading a few rows at a time.
#define POND_ZSTD_STREAM_ENTRY_POINTS(X)                                                               \
    X(ZSTD_CCtx*, createCCtx, (void))                                                                  \
    X(size_t, freeCCtx, (ZSTD_CCtx * context))                                                         \
    X(size_t, CCtx_setParameter, (ZSTD_CCtx * context, ZSTD_cParameter parameter, int value))          \
    X(size_t, CCtx_setPledgedSrcSize, (ZSTD_CCtx * context, unsigned long long size))                  \
    X(size_t, compressStream2,                                                                         \
      (ZSTD_CCtx * context, ZSTD_outBuffer * output, ZSTD_inBuffer * input, ZSTD_EndDirective end))    \
    X(ZSTD_DCtx*, createDCtx, (void))                                                                  \
    X(size_t, freeDCtx, (ZSTD_DCtx * context))                                                         \
    X(size_t, decompressStream, (ZSTD_DCtx * context, ZSTD_outBuffer * output, ZSTD_inBuffer * input)) \
    X(unsigned, isError, (size_t code))                                                                \
    X(const char*, getErrorName, (size_t code))

// Packer and Unpacker do not store this table: they fetch it again where they need it and keep
// only their own context between calls.
struct ZstdStreamLibrary {
    POND_ENTRY_POINTS(POND_ZSTD_STREAM_ENTRY_POINTS)
};

#undef POND_ZSTD_STREAM_ENTRY_POINTS

const ZstdStreamLibrary* ZstdStream(std::string* error)
{
    return OpenEntryPoints<ZstdStreamLibrary>("libzstd.so.1", "zstd", "ZSTD_", error);
}

// Put together byte by byte, so p needs no alignment and the processor's byte order does not
// matter: 00 05 00 00 gives 5 << 8 = 1280. The casts come before the shifts because a byte of 0x80
// or more, shifted by 24 as a plain int, would run into the sign bit.
std::uint32_t ReadLe32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The inverse of ReadLe32: 1080 (0x438) is stored as 38 04 00 00.
void WriteLe32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

// Tests the first four bytes and nothing more, so a true result does not promise a whole header;
// Frame and DecodedSize compare the size with kHeaderSize themselves before reading further.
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

// Takes 64-bit sides so that the product below is not cut to 32 bits. The text starts with "size",
// and callers put their own words in front, such as "the picture's ".
std::string PixelPayload::SizeProblem(std::uint64_t width, std::uint64_t height)
{
    const std::string size = "size " + std::to_string(width) + " x " + std::to_string(height) + " is out of range";
    // Comes before the multiplication: with both sides at most 4096 the product cannot overflow.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return size + " (1 to " + std::to_string(kMaxSide) + " pixels a side; no screen needs more)";
    // The limit itself is allowed: 4096 x 4096 x 4 is 67108864 bytes, exactly 64 MiB, and passes.
    if (width * height * 4 > kMaxBytes)
        return size + " (" + std::to_string((width * height * 4) >> 20) + " MiB decoded, over the texture budget of " +
            std::to_string(kMaxBytes >> 20) + " MiB)";
    return "";
}

// Reads the header alone and needs no zstd. It does not apply SizeProblem or look at the layout,
// so a result above 0 does not mean that Decode will accept the picture. A 1920 x 1080 header
// gives 8294400.
std::size_t PixelPayload::DecodedSize(const void* data, std::size_t size)
{
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* b = static_cast<const std::uint8_t*>(data);
    std::uint64_t width = 0, height = 0;
    if (Is(data, size) && size >= kHeaderSize) {
        width = ReadLe32(b + 8);
        height = ReadLe32(b + 12);
    } else if (data && size >= 24 && std::memcmp(b, kPng, sizeof kPng) == 0 && std::memcmp(b + 12, "IHDR", 4) == 0) {
        // PNG stores its numbers with the high byte first, unlike the packed header. Width and
        // height are the first fields of the IHDR chunk: 8 signature bytes, 4 of chunk length and
        // 4 of chunk type put them at 16 and 20, hence the 24 bytes asked for above.
        auto be32 = [b](std::size_t at) {
            return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
                static_cast<std::uint32_t>(b[at + 2]) << 8 | static_cast<std::uint32_t>(b[at + 3]);
        };
        width = be32(16);
        height = be32(20);
    }
    return static_cast<std::size_t>(width * height * 4);
}

// Opens the table that Frame uses for reading. The tables for packing and for working in strips
// are separate and are opened by the code that needs them.
bool PixelPayload::OpenLibrary(std::string* why) { return Zstd(why) != nullptr; }

// Packs the whole picture in one call and returns the header with the frame behind it. An empty
// result means failure, as a success holds at least the header's 16 bytes.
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
    // The frame must hold rows without gaps, so padded rows are first closed up in a copy. At
    // width 100 a row is 400 bytes; with a pitch of 416 the 16 spare bytes of each row are dropped
    // here. Rows that already touch are packed from the caller's memory with no copy.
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
    // zstd returns either a size or an error code in the same size_t, so packed may be used as a
    // length only after this test.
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
bool Frame(const void* data, std::size_t size, const std::uint8_t*& frame, std::size_t& frameSize, std::uint32_t& width,
           std::uint32_t& height, const ZstdLibrary*& z, std::string& why)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (!PixelPayload::Is(data, size)) {
        why = "not a packed picture (no PKPX header)";
        return false;
    }
    // Is accepts four bytes, so a payload of 4 to 15 bytes gets this far; the reads below go up to
    // byte 15.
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
    // Must come before the size is used: the sides are whatever the data says, and the callers
    // reserve memory from them.
    if (std::string problem = PixelPayload::SizeProblem(width, height); !problem.empty()) {
        why = "the packed picture's " + problem;
        return false;
    }
    const std::size_t expected = static_cast<std::size_t>(width) * height * 4;
    frame = bytes + PixelPayload::kHeaderSize;
    frameSize = size - PixelPayload::kHeaderSize;
    // Opened only after the header has passed, so a payload with a bad header is refused without
    // needing the library.
    z = Zstd(&why);
    if (!z) return false;
    // Reads the size written in the frame's own header; no pixels are decoded. A frame that does
    // not state its size is refused, which is why Packer announces the total before it starts.
    const unsigned long long content = z->getFrameContentSize(frame, frameSize);
    if (content == ZSTD_CONTENTSIZE_ERROR || content == ZSTD_CONTENTSIZE_UNKNOWN) {
        why = "the packed picture's pixels are not a zstd frame of known size";
        return false;
    }
    // Ties the two headers together: the callers size their buffers from width and height, and the
    // frame must claim exactly that many bytes. For 100 x 50 that is 20000.
    if (content != expected) {
        why = "the packed picture's pixels hold " + std::to_string(content) + " bytes, not the " +
            std::to_string(expected) + " of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return false;
    }
    // Finds where the frame ends without decoding its contents. An error means a broken or cut
    // frame; a smaller result means bytes follow it: with 500 bytes given and 480 used, the
    // message reports 20.
    const size_t used = z->findFrameCompressedSize(frame, frameSize);
    if (z->isError(used) || used != frameSize) {
        why = z->isError(used)
            ? std::string("the packed picture's pixels are damaged: ") + z->getErrorName(used)
            : "the packed picture has " + std::to_string(frameSize - used) + " bytes after its pixels";
        return false;
    }
    return true;
}

// The target must have room for expected bytes, which is also the capacity given to zstd. Damage
// inside the blocks, which Frame does not look for, shows up here.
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

// Works on local values first, so width and height keep what they held when the payload is
// refused.
bool PixelPayload::Check(const void* data, std::size_t size, int& width, int& height, std::string& why)
{
    const std::uint8_t* frame = nullptr;
    std::size_t frameSize = 0;
    std::uint32_t w = 0, h = 0;
    const ZstdLibrary* z = nullptr;
    if (!Frame(data, size, frame, frameSize, w, h, z, why)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The caller owns the returned surface and releases it with SDL_FreeSurface. The payload is not
// needed once this returns, as the pixels are decoded into the surface's own memory.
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
    // Left empty in the direct case, so the usual path does not hold the pixels twice.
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

// A constructor cannot return failure, so it leaves context null and the reason in why; Add and
// Finish test both and refuse.
PixelPayload::Packer::Packer(int w, int h)
{
    // Negative sides are raised to 0 before the cast, otherwise -1 would become a huge unsigned
    // number in the message. Either way the size is refused.
    if (std::string problem =
            SizeProblem(static_cast<std::uint64_t>(std::max(w, 0)), static_cast<std::uint64_t>(std::max(h, 0)));
        !problem.empty()) {
        why = "the picture's " + problem;
        return;
    }
    const ZstdStreamLibrary* z = ZstdStream(&why);
    if (!z) return;
    auto* c = z->createCCtx();
    if (!c) {
        why = "cannot start packing the picture";
        return;
    }
    rowBytes = static_cast<std::size_t>(w) * 4;
    rowsLeft = h;
    // The fastest level: this runs in a frame, and pictures made in code are mostly flat colour or clear.
    if (z->isError(z->CCtx_setParameter(c, ZSTD_c_compressionLevel, 1)) ||
        z->isError(z->CCtx_setPledgedSrcSize(c, static_cast<unsigned long long>(rowBytes) * h))) {
        // The context is not yet stored in the member, so the destructor would not free it.
        z->freeCCtx(c);
        why = "cannot start packing the picture";
        return;
    }
    context = c;
    // The header goes in first; Push appends the packed bytes behind it, so out is the finished
    // payload once the frame is closed.
    out = Header(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
}

PixelPayload::Packer::~Packer()
{
    // A context exists only if the constructor got the library, so the table is used here without
    // a null check.
    if (context) ZstdStream(nullptr)->freeCCtx(static_cast<ZSTD_CCtx*>(context));
}

// Feeds bytes to the compressor and appends whatever it gives out. Callers must have checked
// context first. A failure sets why, which stops later calls of Add and Finish.
bool PixelPayload::Packer::Push(const void* data, std::size_t size, bool end)
{
    const ZstdStreamLibrary* z = ZstdStream(nullptr);
    ZSTD_inBuffer in{data, size, 0};
    for (;;) {
        constexpr std::size_t kStep = 64u << 10;
        const std::size_t at = out.size();
        // Grows out by 64 KiB for zstd to write into, then cuts it back to what was written: if
        // 1000 bytes came, out ends up 1000 longer than before. The address is taken after the
        // resize, since growing may move the buffer.
        out.resize(at + kStep);
        ZSTD_outBuffer o{out.data() + at, kStep, 0};
        const size_t left =
            z->compressStream2(static_cast<ZSTD_CCtx*>(context), &o, &in, end ? ZSTD_e_end : ZSTD_e_continue);
        out.resize(at + o.pos);
        if (z->isError(left)) {
            why = std::string("cannot pack the picture: ") + z->getErrorName(left);
            return false;
        }
        // While rows are coming, it is enough that the input was taken in; zstd may hold some of
        // it back for later. At the end the loop runs until zstd reports 0 bytes left to flush,
        // otherwise the frame would lack its tail.
        if (end ? left == 0 : in.pos == in.size) return true;
    }
}

// Takes the rows in order, each block continuing where the last one stopped. A count of 0 is
// accepted and changes nothing in the picture.
bool PixelPayload::Packer::Add(const void* rows, int count, int pitch)
{
    if (!context || !why.empty()) return false;
    if (count < 0 || count > rowsLeft || static_cast<std::size_t>(pitch) < rowBytes) {
        why = "more rows than the picture has";
        return false;
    }
    const auto* p = static_cast<const std::uint8_t*>(rows);
    // Touching rows go in as one piece; padded ones are pushed singly so that the gaps stay out of
    // the frame. No copy is needed, unlike in Encode, because the compressor takes its input in
    // parts.
    if (static_cast<std::size_t>(pitch) == rowBytes) {
        if (!Push(p, rowBytes * static_cast<std::size_t>(count), false)) return false;
    } else {
        for (int y = 0; y < count; ++y)
            if (!Push(p + static_cast<std::size_t>(y) * pitch, rowBytes, false)) return false;
    }
    rowsLeft -= count;
    return true;
}

// Hands the buffer over to the caller rather than copying it, so this is the last call on a
// Packer.
std::vector<std::uint8_t> PixelPayload::Packer::Finish()
{
    if (!context || !why.empty()) return {};
    if (rowsLeft != 0) {
        why = "the picture's rows did not all come";
        return {};
    }
    // No new input, just the order to close the frame and write out what zstd still holds.
    if (!Push(nullptr, 0, true)) return {};
    out.shrink_to_fit();
    return std::move(out);
}

// Keeps a pointer into the caller's data and copies nothing, so that data must stay in place and
// unchanged for as long as Next is called. After a refusal, width and height remain 0.
PixelPayload::Unpacker::Unpacker(const void* data, std::size_t size)
{
    std::uint32_t w = 0, h = 0;
    const ZstdLibrary* one = nullptr;
    if (!Frame(data, size, frame, frameSize, w, h, one, why)) return;
    const ZstdStreamLibrary* z = ZstdStream(&why);
    if (!z) return;
    context = z->createDCtx();
    if (!context) {
        why = "cannot start reading the packed picture";
        return;
    }
    width = static_cast<int>(w);
    height = rowsLeft = static_cast<int>(h);
}

PixelPayload::Unpacker::~Unpacker()
{
    if (context) ZstdStream(nullptr)->freeDCtx(static_cast<ZSTD_DCtx*>(context));
}

// Decodes straight into the caller's rows and moves forward only; there is no way back to an
// earlier row short of a new Unpacker. The bytes between rows, when pitch is larger than a row,
// are left alone.
bool PixelPayload::Unpacker::Next(void* rows, int count, int pitch)
{
    if (!context || !why.empty()) return false;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    if (count < 0 || count > rowsLeft || static_cast<std::size_t>(pitch) < row) {
        why = "more rows asked for than the packed picture has";
        return false;
    }
    const ZstdStreamLibrary* z = ZstdStream(nullptr);
    for (int y = 0; y < count; ++y) {
        // The output is limited to one row, so zstd stops at the row's end and keeps its place for
        // the next: at width 100 each buffer takes 400 bytes.
        ZSTD_outBuffer o{static_cast<std::uint8_t*>(rows) + static_cast<std::size_t>(y) * pitch, row, 0};
        // One call may fill just part of a row, so it is repeated until the row is full.
        while (o.pos < o.size) {
            ZSTD_inBuffer in{frame, frameSize, read};
            const std::size_t before = o.pos;
            const size_t r = z->decompressStream(static_cast<ZSTD_DCtx*>(context), &o, &in);
            // Remembers how much of the frame has been consumed, across rows and across calls.
            // Without it the next call would feed the same bytes again.
            read = in.pos;
            if (z->isError(r)) {
                why = std::string("the packed picture's pixels are damaged: ") + z->getErrorName(r);
                return false;
            }
            // Nothing came out and no input is left, so further calls could not fill the row and
            // the loop would not end. Both conditions are needed: zstd can take input without
            // giving output yet, or still give out decoded bytes after the last input is taken.
            if (o.pos == before && read == frameSize) {
                why = "the packed picture's pixels end early";
                return false;
            }
        }
    }
    rowsLeft -= count;
    return true;
}

}  // namespace engine
