// Pictures of a bundle take memory only while something draws them: decoded at the first draw, kept once, released
// when a hidden screen no longer shows them, and decoded again, to the same pixels, when shown again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "engine/backend/ImageLibrary.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "tests/engine/render/HeadlessScreen.h"

using namespace engine;

namespace {

// A PNG of a w x h pattern with transparent corners, as a bundle would hold it.
Bytes PatternPng(int w, int h, Uint8 shade)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_TRUE(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            const bool corner = (x < 4 || x >= w - 4) && (y < 4 || y >= h - 4);
            p[0] = static_cast<Uint8>(x * 7), p[1] = static_cast<Uint8>(y * 5), p[2] = shade;
            p[3] = corner ? 0 : static_cast<Uint8>(128 + (x + y) % 128);
        }
    const ImageLibrary* image = ImageLibrary::Get();
    EXPECT_TRUE(image && image->SavePNG);
    // Each test runs as a process of its own, side by side with the others: the file is this process's alone.
    const auto file = std::filesystem::temp_directory_path() /
                      ("pond-picture-" + std::to_string(getpid()) + "-" + std::to_string(shade) + ".png");
    EXPECT_EQ(image->SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
    std::ifstream in(file, std::ios::binary);
    std::vector<char> text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    Bytes bytes(text.size());
    std::memcpy(bytes.data(), text.data(), text.size());
    return bytes;
}

struct PictureMemory : ::testing::Test {
    World world;
    std::unique_ptr<HeadlessBackend> backend = rendertest::MakeHeadlessScreen();
    std::shared_ptr<Texture> shown, other, third;
    GameObject* shownObject = nullptr;
    std::size_t before = Texture::TotalBytes();

    void SetUp() override
    {
        ASSERT_TRUE(backend);
        GameObject* cam = world.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -20});
        cam->AddComponent<Camera>()->backgroundColor = Color::Black();
        shown = Texture::FromBytes(PatternPng(96, 64, 40), "pictures", "shown");
        other = Texture::FromBytes(PatternPng(64, 96, 200), "pictures", "other");
        third = Texture::FromBytes(PatternPng(32, 32, 120), "pictures", "third");
        for (auto& t : {shown, other, third}) TextureRegistry::Add(t);
        shownObject = Place("shown", shown, {-1.5f, 0.5f, 0});
        Place("other", other, {1.5f, -0.5f, 0});
        Place("third", third, {0, -2, 0});
    }
    GameObject* Place(const char* name, const std::shared_ptr<Texture>& t, Vector3 at)
    {
        GameObject* g = world.CreateGameObject(name);
        g->GetTransform()->SetPosition(at);
        g->GetTransform()->SetLocalScale({3.3f, 2.7f, 1});
        g->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(t, 100);
        return g;
    }
    // One frame, drawn as the game's headless screen draws it.
    std::vector<Uint32> Frame()
    {
        world.Step(1.0f / 60);
        rendertest::DrawWorld(*backend, world);
        return rendertest::SurfacePixels(backend->Surface());
    }
};

TEST_F(PictureMemory, IsDecodedWhenFirstDrawnReleasedWhenNoLongerShownAndDecodedAgainWhenShown)
{
    EXPECT_EQ(shown->Width(), 96);
    EXPECT_EQ(shown->Height(), 64);
    EXPECT_FALSE(shown->IsResident()) << "decoded before anything drew it";
    EXPECT_FALSE(shown->Pixels());
    EXPECT_EQ(Texture::TotalBytes(), before);

    Frame();
    EXPECT_TRUE(shown->IsResident());
    EXPECT_EQ(shown->DrawDecodes(), 1);
    EXPECT_EQ(Texture::TotalBytes(), before + shown->ByteSize() + other->ByteSize() + third->ByteSize());
    const std::vector<Uint32> first = Frame();
    EXPECT_EQ(shown->DrawDecodes(), 1) << "decoded again while drawn";

    // A screen hid the picture: released after the next frame; what is still drawn stays.
    shownObject->SetActive(false);
    Texture::ReleaseUndrawn();
    Frame();
    Frame();
    EXPECT_FALSE(shown->IsResident()) << "kept after nothing drew it";
    EXPECT_FALSE(shown->Pixels());
    for (Texture* still : {other.get(), third.get()}) {
        EXPECT_TRUE(still->IsResident()) << still->Name();
        EXPECT_EQ(still->DrawDecodes(), 1) << still->Name() << ": a picture still drawn was released";
    }
    EXPECT_EQ(Texture::TotalBytes(), before + other->ByteSize() + third->ByteSize());

    shownObject->SetActive(true);
    const std::vector<Uint32> again = Frame();
    EXPECT_TRUE(shown->IsResident());
    EXPECT_EQ(shown->DrawDecodes(), 2);
    EXPECT_EQ(rendertest::PixelsApart(first, again, 0), 0) << "decoded again to other pixels";
}

// On the software renderer the painter reads the device texture's own pixels: no second copy is kept.
TEST_F(PictureMemory, ADrawnPictureIsKeptOnce)
{
    Frame();
    for (Texture* t : {shown.get(), other.get(), third.get()}) {
        SDL_Texture* device = t->Get(backend->Renderer());
        ASSERT_TRUE(device && t->Pixels());
        void* pixels = nullptr;
        int pitch = 0;
        ASSERT_EQ(SDL_LockTexture(device, nullptr, &pixels, &pitch), 0);
        SDL_UnlockTexture(device);
        EXPECT_EQ(t->Pixels()->pixels, pixels) << t->Name() << ": its pixels are held beside the device texture";
    }
    EXPECT_EQ(Texture::TotalBytes(), before + shown->ByteSize() + other->ByteSize() + third->ByteSize());
}

// A picture made in code (a composed ground) can wait in its packed form: released, and drawn again with the same
// pixels, whether it was packed from its own pixels or from its device texture's.
TEST_F(PictureMemory, APictureMadeInCodeIsPackedReleasedAndDrawnAgainWithTheSamePixels)
{
    for (bool fromDevice : {false, true}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 80, 48, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = static_cast<Uint8>(x * 3), p[1] = static_cast<Uint8>(y * 5), p[2] = 90;
                p[3] = x < 8 ? 0 : static_cast<Uint8>(100 + x);
            }
        auto made = std::make_shared<Texture>("", "made", s);
        const char* how = fromDevice ? "packed from the device texture" : "packed from its pixels";
        shownObject->GetComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(made, 100);
        made->ReleasePixels();
        EXPECT_TRUE(made->IsResident()) << how << ": released with nothing to decode again";
        if (fromDevice) {
            ASSERT_TRUE(made->KeepOnlyOn(backend->Renderer()));
        }
        Frame();  // a picture drawn at a new size settles in the frame after
        const std::vector<Uint32> first = Frame();
        ASSERT_TRUE(made->Pack()) << how;
        EXPECT_GT(made->PackedBytes(), 0u);

        const std::size_t held = Texture::TotalBytes();
        made->ReleasePixels();
        EXPECT_FALSE(made->IsResident()) << how;
        EXPECT_EQ(Texture::TotalBytes(), held - made->ByteSize()) << how;
        const std::vector<Uint32> again = Frame();
        EXPECT_TRUE(made->IsResident()) << how;
        EXPECT_EQ(made->Pixels() != nullptr, !fromDevice) << how << ": drawn through another path than before";
        EXPECT_EQ(made->DrawDecodes(), 1) << how;
        EXPECT_EQ(rendertest::PixelsApart(first, again, 0), 0) << how << ": drawn again with other pixels";
    }
}

}  // namespace
