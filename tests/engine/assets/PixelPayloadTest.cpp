// Packed pictures: every picture of the content decodes to the pixels its PNG gave, and a damaged payload (or a
// picture of another format or size) is refused with the asset's name and the reason.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/backend/ImageLibrary.h"
#include "engine/render/PixelPayload.h"
#include "engine/render/Texture.h"
#include "tests/support/BundleFixture.h"
#include "tools/packer/Pictures.h"

namespace {

using namespace engine;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Reads the whole file into Bytes. Binary mode keeps a platform that translates line endings from
// changing the data. A file that cannot be opened gives an empty result rather than an error, so
// it shows up only when the caller uses the bytes.
Bytes ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator make this a variable; without them the line
    // would declare a function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Bytes bytes(text.size());
    std::memcpy(bytes.data(), text.data(), text.size());
    return bytes;
}

// Copies the characters without the closing zero, so the rasteriser gets exactly the text of the
// SVG.
Bytes BytesOf(const char* text)
{
    const std::string s(text);
    Bytes bytes(s.size());
    std::memcpy(bytes.data(), s.data(), s.size());
    return bytes;
}

// The picture as the packer stores it.
Bytes Packed(const char* svg)
{
    packer::Picture picture;
    std::string why;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns Bytes. After a failure the caller still goes on with whatever the
    // picture holds.
    EXPECT_TRUE(packer::RasteriseSvg(BytesOf(svg), picture, why)) << why;
    return picture.bytes;
}

// The picture as a PNG file.
Bytes AsPng(const char* svg)
{
    packer::Picture png;
    std::string why;
    EXPECT_TRUE(packer::RasteriseSvgToPng(BytesOf(svg), png, why)) << why;
    return png.bytes;
}

// The rows of an RGBA32 surface, without any padding.
std::string RowsOf(SDL_Surface* s)
{
    std::string rows;
    // Rows start `pitch` bytes apart, which may be more than the w * 4 bytes of their pixels.
    // Taking only the pixel bytes lets two surfaces with different padding compare equal.
    for (int y = 0; y < s->h; ++y)
        rows.append(static_cast<const char*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    return rows;
}

// Rasterises each SVG twice, once to the packed form and once to PNG, decodes both and compares
// them byte by byte. The PNG path is the reference, so the image library has to be available.
TEST(PixelPayload, EveryContentPictureDecodesToThePixelsOfItsPng)
{
    const ImageLibrary* image = ImageLibrary::Get();
    ASSERT_NE(image, nullptr);
    int pictures = 0;
    for (const auto& file : fs::recursive_directory_iterator(POND_CONTENT_DIR)) {
        if (file.path().extension() != ".svg") continue;
        const Bytes svg = ReadAll(file.path());
        packer::Picture packed, png;
        std::string why;
        ASSERT_TRUE(packer::RasteriseSvg(svg, packed, why)) << file.path() << ": " << why;
        ASSERT_TRUE(packer::RasteriseSvgToPng(svg, png, why)) << file.path() << ": " << why;
        // The PNG as the game read it: SDL_image, then the texture's RGBA32.
        SDL_Surface* fromPng =
            image->LoadRW(SDL_RWFromConstMem(png.bytes.data(), static_cast<int>(png.bytes.size())), 1);
        ASSERT_NE(fromPng, nullptr) << file.path();
        // An image loader picks the surface format to suit the file, while RowsOf counts four
        // bytes per pixel in RGBA order. Conversion makes a new surface, so the loaded one is
        // freed before its pointer is replaced.
        if (fromPng->format->format != SDL_PIXELFORMAT_RGBA32) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(fromPng, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(fromPng);
            fromPng = converted;
        }
        // Decode hands over a surface that the caller frees. On failure it gives null and puts the
        // reason in `why`.
        SDL_Surface* fromPacked = PixelPayload::Decode(packed.bytes.data(), packed.bytes.size(), why);
        ASSERT_NE(fromPacked, nullptr) << file.path() << ": " << why;
        EXPECT_EQ(fromPacked->w, fromPng->w) << file.path();
        EXPECT_EQ(fromPacked->h, fromPng->h) << file.path();
        EXPECT_EQ(fromPacked->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
        // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both pictures' raw bytes on a
        // mismatch.
        EXPECT_TRUE(RowsOf(fromPacked) == RowsOf(fromPng)) << file.path() << ": the pixels differ";
        SDL_FreeSurface(fromPacked);
        SDL_FreeSurface(fromPng);
        ++pictures;
    }
    // Without a lower bound, a wrong or empty content directory would let the loop pass having
    // compared nothing.
    EXPECT_GT(pictures, 100);
}

// Texture::FromBytes takes either form and must report the same 64 x 32 size for both.
TEST(PixelPayload, TextureReadsPackedPicturesAndPng)
{
    const Bytes packed = Packed(fixture::kSvg);
    auto texture = Texture::FromBytes(packed.data(), packed.size(), "tex-ui", "card0");
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_EQ(texture->Height(), 32);
    EXPECT_TRUE(texture->IsOpaque());

    const Bytes png = AsPng(fixture::kSvg);
    ASSERT_FALSE(png.empty());
    auto fromPng = Texture::FromBytes(png.data(), png.size(), "tex-ui", "card0");
    EXPECT_EQ(fromPng->Width(), 64);
    EXPECT_EQ(fromPng->Height(), 32);
}

// Loading reads each picture through one buffer of its thread: every picture keeps its own analysis, and its own
// pixels when first drawn.
TEST(PixelPayload, PicturesLoadedOneAfterAnotherKeepTheirOwnAnalysisAndPixels)
{
    // The disc is centred at 12,12 with radius 9. The 4 x 4 square at 0,0 comes no nearer than
    // about 11.3 to the centre, so it is clear; the one at 10,10 stays within about 2.8, so it is
    // solid.
    const Bytes round = Packed(
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='24'><circle cx='12' cy='12' r='9' fill='#c03020'/>"
        "</svg>");
    const Bytes card = Packed(fixture::kSvg);
    // Both pictures are loaded before either is asked anything, so a result still tied to the
    // shared buffer would show the second picture's answers in the first.
    auto first = Texture::FromBytes(round.data(), round.size(), "tex-ui", "round");
    auto second = Texture::FromBytes(card.data(), card.size(), "tex-ui", "card0");
    EXPECT_FALSE(first->IsOpaque());
    EXPECT_TRUE(second->IsOpaque());
    EXPECT_FALSE(first->IsOpaqueIn(0, 0, 4, 4)) << "a clear corner";
    EXPECT_TRUE(first->IsOpaqueIn(10, 10, 4, 4)) << "the middle of the disc";

    // The software renderer draws into this surface, so the test needs no window. The surface must
    // outlive the renderer.
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    for (const auto& [texture, bytes] : {std::pair{first, &round}, std::pair{second, &card}}) {
        ASSERT_NE(texture->Get(renderer), nullptr) << texture->Name();
        std::string why;
        SDL_Surface* expected = PixelPayload::Decode(bytes->data(), bytes->size(), why);
        ASSERT_NE(expected, nullptr) << why;
        ASSERT_NE(texture->Pixels(), nullptr);
        EXPECT_TRUE(RowsOf(const_cast<SDL_Surface*>(texture->Pixels())) == RowsOf(expected)) << texture->Name();
        SDL_FreeSurface(expected);
    }
    // SDL textures belong to their renderer, so the test drops its references before destroying
    // it.
    first.reset();
    second.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

// A packed picture is looked at for its opaque parts when first drawn or asked, whichever comes first: both ways
// give the same answers, and a drawn opaque picture is copied, not blended.
TEST(PixelPayload, OpaquePartsAreTheSameWhetherAskedOrDrawnFirst)
{
    const Bytes round = Packed(
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='24'><circle cx='12' cy='12' r='9' fill='#c03020'/>"
        "</svg>");
    const Bytes card = Packed(fixture::kSvg);
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    // Each round loads fresh textures, because an answer worked out in one order must not carry
    // over to the other.
    for (const bool drawnFirst : {false, true}) {
        auto disc = Texture::FromBytes(round.data(), round.size(), "tex-ui", "round");
        auto full = Texture::FromBytes(card.data(), card.size(), "tex-ui", "card0");
        EXPECT_EQ(full->DrawDecodes(), 0) << "decoded at load";
        SDL_Texture* fullDrawn = drawnFirst ? full->Get(renderer) : nullptr;
        SDL_Texture* discDrawn = drawnFirst ? disc->Get(renderer) : nullptr;
        EXPECT_TRUE(full->IsOpaque()) << drawnFirst;
        EXPECT_FALSE(disc->IsOpaque()) << drawnFirst;
        EXPECT_FALSE(disc->IsOpaqueIn(0, 0, 4, 4)) << drawnFirst << ": a clear corner";
        EXPECT_TRUE(disc->IsOpaqueIn(10, 10, 4, 4)) << drawnFirst << ": the middle of the disc";
        if (!drawnFirst) fullDrawn = full->Get(renderer), discDrawn = disc->Get(renderer);
        ASSERT_NE(fullDrawn, nullptr);
        ASSERT_NE(discDrawn, nullptr);
        // Starting from the invalid mode means a failed query cannot pass for either expected
        // mode.
        SDL_BlendMode fullMode = SDL_BLENDMODE_INVALID, discMode = SDL_BLENDMODE_INVALID;
        SDL_GetTextureBlendMode(fullDrawn, &fullMode);
        SDL_GetTextureBlendMode(discDrawn, &discMode);
        EXPECT_EQ(fullMode, SDL_BLENDMODE_NONE) << drawnFirst;
        EXPECT_EQ(discMode, SDL_BLENDMODE_BLEND) << drawnFirst;
        // One draw counts one decode in both orders; asking about opacity first does not add
        // another.
        EXPECT_EQ(full->DrawDecodes(), 1) << drawnFirst;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

// Besides packed pictures only PNG is read, and only of a texture's size: the image library would decode any of its
// formats and allocate what a header claims.
TEST(PixelPayload, TextureRefusesOtherFormatsAndOutsizedPng)
{
    const Bytes png = AsPng(fixture::kSvg);
    ASSERT_GT(png.size(), 24u);
    // A PNG keeps its width at bytes 16 to 19, highest byte first: 1 << 20 becomes 00 10 00 00.
    // The chunk's checksum is left as it was, so the expected size message also shows that the
    // size is checked before the checksum is.
    auto withWidth = [&](std::uint32_t w) {
        Bytes b = png;
        for (int i = 0; i < 4; ++i) b[16 + i] = static_cast<std::byte>(w >> (24 - 8 * i));
        return b;
    };
    // Only the two signature bytes matter here; the rest stays zero.
    Bytes bmp(64, std::byte{0});
    bmp[0] = std::byte{'B'}, bmp[1] = std::byte{'M'};
    const struct {
        const char* label;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"bmp", bmp, "neither a packed picture nor a PNG picture"},
        {"cut png", Bytes(png.begin(), png.begin() + 20), "neither a packed picture nor a PNG picture"},
        {"no width", withWidth(0), "size 0 x 32 is out of range"},
        {"huge width", withWidth(1u << 20), "size 1048576 x 32 is out of range"},
    };
    for (const auto& c : cases) {
        try {
            Texture::FromBytes(c.bytes.data(), c.bytes.size(), "tex-ui", "card0");
            // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test.
            ADD_FAILURE() << c.label << ": decoded";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr("cannot decode texture tex-ui card0")) << c.label;
            EXPECT_THAT(e.what(), HasSubstr(c.reason)) << c.label;
        }
    }
}

// Writes the lowest byte first, the order of the packed header: 63 becomes 3F 00 00 00. The caller
// makes sure that four bytes exist from `at`.
void SetLe32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::byte>(v >> (8 * i));
}

// One way to spoil a good payload. `spoil` is a plain function pointer, so its lambdas cannot
// capture. `label` becomes part of the test's name and must be unique, with letters, digits or
// underscores only.
struct Damage {
    const char* label;
    void (*spoil)(Bytes& payload);
    const char* reason;
};

// The header holds the layout at byte 4, the width at 8 and the height at 12, with the zstd frame
// after it. SizeDisagrees claims 63 x 32 x 4 = 8064 bytes while the frame holds 64 x 32 x 4 =
// 8192. FrameGarbled leaves the header valid and overwrites everything after it, including the
// frame's opening bytes.
const Damage kDamages[] = {
    {"HeaderCut", [](Bytes& b) { b.resize(10); }, "header is cut short"},
    {"UnknownLayout", [](Bytes& b) { SetLe32(b, 4, 2); }, "unknown pixel layout 2"},
    {"NoWidth", [](Bytes& b) { SetLe32(b, 8, 0); }, "out of range"},
    {"HugeHeight", [](Bytes& b) { SetLe32(b, 12, 1u << 30); }, "out of range"},
    {"SizeDisagrees", [](Bytes& b) { SetLe32(b, 8, 63); }, "not the 8064 of 63 x 32 pixels"},
    {"NoFrame", [](Bytes& b) { b.resize(PixelPayload::kHeaderSize); }, "not a zstd frame"},
    {"FrameCut", [](Bytes& b) { b.resize(b.size() - 3); }, "damaged"},
    {"BytesAfter", [](Bytes& b) { b.push_back(std::byte{0}); }, "1 bytes after its pixels"},
    {"FrameGarbled", [](Bytes& b) { std::memset(b.data() + PixelPayload::kHeaderSize, 0x5A, b.size() - 16); },
     "not a zstd frame"},
};

class PixelPayloadDamageTest : public ::testing::TestWithParam<Damage> {};

// Each case packs its own payload, so damage never adds up between cases. The message must name
// both the asset and the specific reason, which shows that the intended check refused it.
TEST_P(PixelPayloadDamageTest, IsRefusedWithTheAssetAndTheReason)
{
    Bytes payload = Packed(fixture::kSvg);
    GetParam().spoil(payload);
    try {
        Texture::FromBytes(payload.data(), payload.size(), "tex-ui", "card0");
        FAIL() << "a damaged packed picture was decoded";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("cannot decode texture tex-ui card0"));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().reason));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PixelPayloadDamageTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
