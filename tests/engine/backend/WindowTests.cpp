// The real window on a virtual X server (Xvfb), whose OpenGL is Mesa's software rasteriser: it draws with the
// software renderer on a frame the painter fills, shows the same pixels as the headless screen, and keeps showing
// them (letterboxed, the mouse still on the logical screen) once resized. Which OpenGL renderers count as software.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/SdlBackend.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/HeadlessScreen.h"
#include "tests/support/TempDir.h"

extern char** environ;

using namespace engine;

namespace {

std::string FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/bin:/bin";
    for (std::size_t from = 0; from <= rest.size();) {
        std::size_t to = rest.find(':', from);
        if (to == std::string::npos) to = rest.size();
        const std::filesystem::path candidate = std::filesystem::path(rest.substr(from, to - from)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        from = to + 1;
    }
    return {};
}

// An Xvfb of its own on the first free display, for as long as this lives.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        const std::string xvfb = FindOnPath("Xvfb");
        if (xvfb.empty()) {
            why = "Xvfb is not installed (scripts/setup installs it)";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe";
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {xvfb, "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            pid = 0;
            close(fds[0]);
            why = "cannot start Xvfb";
            return;
        }
        // Xvfb writes its display number once it accepts clients.
        std::string number;
        for (char c = 0; number.find('\n') == std::string::npos;) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 10000) <= 0 || read(fds[0], &c, 1) != 1) break;
            number += c;
        }
        close(fds[0]);
        if (number.empty() || number.back() != '\n') {
            why = "Xvfb did not start";
            return;
        }
        name = ":" + number.substr(0, number.size() - 1);
    }
    ~VirtualDisplay()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    std::string name;  // ":N"; empty when it could not start (why says so)
    std::string why;

private:
    pid_t pid = 0;
};

// Clear, translucent and opaque texels in a pattern, with a colour ramp that a misplaced texel shows.
std::shared_ptr<Texture> Pattern()
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const int k = (x / 6 + y / 6) % 3;
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 5), 180,
                            static_cast<Uint8>(k == 0       ? 0
                                                   : k == 1 ? 255
                                                            : 120));
        }
    return std::make_shared<Texture>("", "pattern", s);
}

// One frame of what the painter draws: a clear, a picture scaled and turned, translucent fills.
void DrawFrame(Backend& backend, Texture& picture)
{
    backend.Clear();
    gfx::Painter painter(backend.Renderer(), backend.SoftwareTarget());
    painter.Clear({0.2f, 0.35f, 0.5f, 1});
    SDL_Texture* device = picture.Get(backend.Renderer());
    const gfx::Pt upright[4] = {{100, 1200}, {740, 1200}, {740, 1680}, {100, 1680}};
    painter.DrawQuad(device, picture.Width(), picture.Height(), {0, 0, picture.Width(), picture.Height()}, upright,
                     Color::White());
    const gfx::Affine turn = gfx::Affine::TRS(540, 700, 30, 500, 380);
    std::vector<gfx::Vertex> quad = {{turn.Apply({-0.5f, -0.5f}), 0, 1, Color::White()},
                                     {turn.Apply({0.5f, -0.5f}), 1, 1, Color::White()},
                                     {turn.Apply({0.5f, 0.5f}), 1, 0, Color::White()},
                                     {turn.Apply({-0.5f, 0.5f}), 0, 0, Color::White()}};
    painter.DrawPictureQuads(picture, device, quad);
    const gfx::Pt band[4] = {{0, 300}, {1080, 300}, {1080, 520}, {0, 520}};
    painter.FillQuad(band, {0.9f, 0.7f, 0.1f, 0.45f});
    painter.Flush();
    backend.Present();
}

// What a backend's screenshot holds, as RGBA32 rows.
std::vector<Uint32> Shot(Backend& backend, const std::filesystem::path& file, int& w, int& h)
{
    std::string err;
    EXPECT_TRUE(backend.SaveScreenshot(file.string(), &err)) << err;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    w = rgba->w;
    h = rgba->h;
    std::vector<Uint32> pixels = rendertest::SurfacePixels(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

// The headless screen's frame of the same size.
std::vector<Uint32> HeadlessFrame(int w, int h, const std::filesystem::path& file)
{
    auto headless = rendertest::MakeHeadlessScreen(w, h);
    if (!headless) return {};
    auto picture = Pattern();
    DrawFrame(*headless, *picture);
    int sw = 0, sh = 0;
    return Shot(*headless, file, sw, sh);
}

// Columns [x0, x0 + w) of a frame `width` pixels wide.
std::vector<Uint32> Columns(const std::vector<Uint32>& frame, int width, int x0, int w)
{
    std::vector<Uint32> out;
    for (std::size_t row = 0; row + static_cast<std::size_t>(width) <= frame.size(); row += width)
        out.insert(out.end(), frame.begin() + static_cast<long>(row) + x0,
                   frame.begin() + static_cast<long>(row) + x0 + w);
    return out;
}

TEST(SdlWindow, OnlyASoftwareRasterisersOpenGlLeavesTheAcceleratedRenderer)
{
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSoftwareOpenGl(c.renderer), c.software) << c.renderer;
}

TEST(SdlWindow, OnSoftwareOpenGlDrawsThePaintersFrameAsTheHeadlessScreenDoesAlsoResized)
{
    VirtualDisplay display;
    if (display.name.empty()) GTEST_SKIP() << "no virtual X server: " << display.why;
    setenv("DISPLAY", display.name.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("SDL_RENDER_DRIVER");
    pondtest::TempDir dir;

    BackendSettings s;
    s.width = 540;
    s.height = 960;
    std::string err;
    auto window = SdlBackend::Create(s, &err);
    ASSERT_TRUE(window) << err;
    // Xvfb's OpenGL is Mesa's software rasteriser: the software renderer on a frame the painter can fill.
    EXPECT_NE(window->RenderPath().find("software renderer"), std::string::npos) << window->RenderPath();
    ASSERT_NE(window->SoftwareTarget(), nullptr);
    EXPECT_EQ(window->SoftwareTarget()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));

    auto picture = Pattern();
    std::vector<PlatformEvent> events;
    window->PollEvents(events);
    DrawFrame(*window, *picture);
    int w = 0, h = 0;
    const std::vector<Uint32> shown = Shot(*window, dir.Path() / "window.png", w, h);
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    EXPECT_EQ(rendertest::PixelsApart(shown, HeadlessFrame(540, 960, dir.Path() / "headless.png"), 3), 0);

    // Wider and lower: the frame is made again at 432 x 768, between black bars 84 pixels wide.
    SDL_SetWindowSize(window->Window(), 600, 768);
    for (int i = 0; i < 300; ++i) {
        window->PollEvents(events);
        if (window->SoftwareTarget()->h == 768) break;
        SDL_Delay(10);
    }
    ASSERT_EQ(window->SoftwareTarget()->w, 432);
    ASSERT_EQ(window->SoftwareTarget()->h, 768);
    DrawFrame(*window, *picture);
    const std::vector<Uint32> resized = Shot(*window, dir.Path() / "resized.png", w, h);
    ASSERT_EQ(w, 600);
    ASSERT_EQ(h, 768);
    EXPECT_EQ(
        rendertest::PixelsApart(Columns(resized, 600, 84, 432), HeadlessFrame(432, 768, dir.Path() / "h2.png"), 3), 0);
    const std::vector<Uint32> bars = Columns(resized, 600, 0, 84);
    EXPECT_EQ(rendertest::PixelsApart(bars, std::vector<Uint32>(bars.size(), SDL_SwapLE32(0xFF000000u)), 0), 0);

    // A click a quarter across and three quarters down the letterboxed screen.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.windowID = SDL_GetWindowID(window->Window());
    down.button.x = 84 + 108;
    down.button.y = 576;
    SDL_PushEvent(&down);
    events.clear();
    window->PollEvents(events);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, PlatformEventType::PointerDown);
    EXPECT_NEAR(events.back().x, 270, 1.5);
    EXPECT_NEAR(events.back().y, 1920 - 1440, 1.5);
}

}  // namespace
