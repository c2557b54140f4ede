#include "engine/backend/SdlBackend.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/backend/ImageLibrary.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The display's OpenGL renderer string ("llvmpipe (LLVM 15.0.6, 256 bits)"), read from a context of a hidden window
// of its own: the game's window takes OpenGL only to draw with it, and a software path then keeps no OpenGL
// library loaded. Empty, with SDL's error set, when there is no OpenGL.
std::string OpenGlRendererName()
{
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return {};
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned name);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        constexpr unsigned kGlRenderer = 0x1F01;
        const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
        if (text) name = reinterpret_cast<const char*>(text);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
}

// The same, read in a child process while the caller goes on (Wait gives it): once opened, the OpenGL libraries stay
// loaded for the process (Mesa's software rasteriser brings LLVM, about 60 MB), though a window on a software
// OpenGL never draws with them. A child can only start while this process has no display connection of its own
// to share with it; otherwise the probe runs here, at once.
class OpenGlProbe {
public:
    OpenGlProbe()
    {
        int fds[2];
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && pipe(fds) == 0) {
            pid = fork();
            if (pid == 0) {
                close(fds[0]);
                std::string name;
                if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) name = OpenGlRendererName();
                if (name.empty()) name = std::string("\n") + SDL_GetError();
                const char* at = name.data();
                for (std::size_t left = name.size(); left > 0;) {
                    const ssize_t n = write(fds[1], at, left);
                    if (n <= 0) break;
                    at += n;
                    left -= static_cast<std::size_t>(n);
                }
                _exit(0);  // nothing of this process's own is shut down twice
            }
            close(fds[1]);
            if (pid > 0) {
                pipeIn = fds[0];
                return;
            }
            close(fds[0]);
        }
        pid = -1;
        name = OpenGlRendererName();
        if (name.empty()) error = SDL_GetError();
    }
    ~OpenGlProbe() { Wait(); }
    OpenGlProbe(const OpenGlProbe&) = delete;
    OpenGlProbe& operator=(const OpenGlProbe&) = delete;

    // The renderer string; empty with the reason in *why when there is no OpenGL.
    std::string Wait(std::string* why = nullptr)
    {
        if (pid > 0) {
            std::string text;
            char buffer[256];
            for (;;) {
                pollfd p{pipeIn, POLLIN, 0};
                if (poll(&p, 1, 3000) <= 0) break;  // an OpenGL that hangs counts as none
                const ssize_t n = read(pipeIn, buffer, sizeof buffer);
                if (n <= 0) break;
                text.append(buffer, static_cast<std::size_t>(n));
            }
            close(pipeIn);
            kill(pid, SIGKILL);  // harmless once it has ended
            waitpid(pid, nullptr, 0);
            pid = -1;
            const std::size_t cut = text.find('\n');
            name = text.substr(0, cut);
            error =
                cut == std::string::npos ? (text.empty() ? "the OpenGL probe ended early" : "") : text.substr(cut + 1);
        }
        if (why) *why = error;
        return name;
    }

private:
    pid_t pid = -1;
    int pipeIn = -1;
    std::string name, error;
};

// The window's icon: a gold fish on a round pond, 64 x 64.
SDL_Surface* MakeIcon()
{
    constexpr int kSide = 64;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return nullptr;
    auto put = [icon](int x, int y, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
        Uint8* p = static_cast<Uint8*>(icon->pixels) + y * icon->pitch + x * 4;
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    };
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float fx = (static_cast<float>(x) + 0.5f) / kSide * 2 - 1;
            const float fy = (static_cast<float>(y) + 0.5f) / kSide * 2 - 1;
            const float pond = fx * fx + fy * fy;
            // Body: an ellipse left of centre; tail: a triangle to its right; eye: a dark dot.
            const float bx = (fx + 0.12f) / 0.5f, by = fy / 0.3f;
            const bool body = bx * bx + by * by <= 1;
            const bool tail = fx >= 0.3f && fx <= 0.72f && std::fabs(fy) <= (fx - 0.3f) * 0.9f;
            const float ex = fx + 0.38f, ey = fy + 0.06f;
            const bool eye = ex * ex + ey * ey <= 0.006f;
            if (pond > 1)
                put(x, y, 0, 0, 0, 0);
            else if (eye)
                put(x, y, 30, 30, 40, 255);
            else if (body || tail)
                put(x, y, 246, 166, 35, 255);
            else if (pond > 0.85f)
                put(x, y, 40, 96, 150, 255);
            else
                put(x, y, 72, 150, 206, 255);
        }
    return icon;
}

// Copies RGBA32 rows into a window surface of 32-bit xRGB pixels.
void CopyRgbaToXrgb(const SDL_Surface* from, SDL_Surface* to, int atX, int atY)
{
    const int w = std::min(from->w, to->w - atX), h = std::min(from->h, to->h - atY);
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) + y * from->pitch);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) + (y + atY) * to->pitch) + atX;
        for (int x = 0; x < w; ++x) {
            const Uint32 v = src[x];  // bytes R, G, B, A: little-endian 0xAABBGGRR
            dst[x] = 0xFF000000u | ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
        }
    }
}

bool IsXrgb(const SDL_Surface* s)
{
    return SDL_BYTEORDER == SDL_LIL_ENDIAN &&
        (s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888);
}

timespec ToTimespec(Uint64 nanoseconds)
{
    timespec t{};
    t.tv_sec = static_cast<time_t>(nanoseconds / 1000000000ull);
    t.tv_nsec = static_cast<long>(nanoseconds % 1000000000ull);
    return t;
}

Uint64 MonotonicNanoseconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<Uint64>(t.tv_sec) * 1000000000ull + static_cast<Uint64>(t.tv_nsec);
}

}  // namespace

bool IsSoftwareOpenGl(std::string renderer)
{
    std::transform(renderer.begin(), renderer.end(), renderer.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (renderer.find(soft) != std::string::npos) return true;
    return false;
}

std::unique_ptr<SdlBackend> SdlBackend::Create(const BackendSettings& settings, std::string* error)
{
    auto fail = [&](const std::string& msg) -> std::unique_ptr<SdlBackend> {
        if (error) *error = msg + ": " + SDL_GetError();
        return nullptr;
    };
    // A driver the user names is taken as asked; "software" is our software path. Otherwise the display's OpenGL
    // decides, found out while the window opens.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool chosen = driver && *driver;
    std::optional<OpenGlProbe> probe;
    if (!chosen) probe.emplace();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start the video subsystem");
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->SetTargetFrameRate(settings.targetFrameRate);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Real touches already arrive as mouse events; do not double them.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    b->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 settings.width > 0 ? settings.width : 540, settings.height > 0 ? settings.height : 960,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b->window) return fail("cannot open the window");
    if (SDL_Surface* icon = MakeIcon()) {
        SDL_SetWindowIcon(b->window, icon);
        SDL_FreeSurface(icon);
    }

    bool software = chosen && SDL_strcasecmp(driver, "software") == 0;
    std::string why = software ? "SDL_RENDER_DRIVER=software" : "";
    std::string gl;
    if (probe) {
        std::string noGl;
        gl = probe->Wait(&noGl);
        if (gl.empty()) {
            software = true;
            why = "no OpenGL: " + noGl;
        } else if (IsSoftwareOpenGl(gl)) {
            software = true;
            why = "OpenGL renders on " + gl;
        }
    }
    if (!software) {
        b->renderer = SDL_CreateRenderer(b->window, -1, SDL_RENDERER_ACCELERATED);
        if (b->renderer) {
            SDL_RendererInfo info;
            SDL_GetRendererInfo(b->renderer, &info);
            b->renderPath = std::string("accelerated renderer (") + info.name + (gl.empty() ? "" : " on " + gl) + ")";
        } else {
            software = true;
            why = std::string("no accelerated renderer: ") + SDL_GetError();
        }
    }
    if (software) {
        // The frame is shown through the window's own surface, not through an OpenGL texture (which SDL would
        // find out by opening a hidden OpenGL window first). An SDL_FRAMEBUFFER_ACCELERATION set by the user wins.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        std::string err;
        if (!b->FitFrame(&err)) return fail(err);
        b->renderer = SDL_CreateSoftwareRenderer(b->frame);
        if (!b->renderer) return fail("cannot create a software renderer");
        b->renderPath = "software renderer, drawn by the painter (" + why + ")";
    }
    SDL_RenderSetLogicalSize(b->renderer, Screen::width, Screen::height);
    SDL_SetRenderDrawBlendMode(b->renderer, SDL_BLENDMODE_BLEND);
    SDL_StopTextInput();
    return b;
}

SdlBackend::~SdlBackend()
{
    if (renderer) SDL_DestroyRenderer(renderer);
    if (frame) SDL_FreeSurface(frame);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::FitFrame(std::string* error)
{
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown) {
        if (error) *error = "cannot get the window's surface";
        return false;
    }
    // The logical screen as large as the window allows; the rest of the window is black bars.
    const double scale =
        std::min(shown->w / static_cast<double>(Screen::width), shown->h / static_cast<double>(Screen::height));
    const int w = std::clamp(static_cast<int>(std::lround(Screen::width * scale)), 1, std::max(1, shown->w));
    const int h = std::clamp(static_cast<int>(std::lround(Screen::height * scale)), 1, std::max(1, shown->h));
    frameX = (shown->w - w) / 2;
    frameY = (shown->h - h) / 2;
    SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
    frameStale = false;
    if (frame && frame->w == w && frame->h == h) return true;
    auto pixels = std::make_unique<unsigned char[]>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (!frame) {
        frame = SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        if (!frame) {
            if (error) *error = "cannot make the frame";
            return false;
        }
    } else {
        // The renderer keeps drawing on this surface (every texture of the game belongs to that renderer), so
        // the surface takes the new size in place, once what was queued for the old size has landed.
        SDL_RenderFlush(renderer);
        frame->pixels = pixels.get();
        frame->w = w;
        frame->h = h;
        frame->pitch = w * 4;
        SDL_SetClipRect(frame, nullptr);
        SDL_RenderSetLogicalSize(renderer, Screen::width, Screen::height);
    }
    framePixels = std::move(pixels);
    return true;
}

void SdlBackend::ToLogical(int x, int y, float& lx, float& ly) const
{
    if (!frame) {  // the accelerated renderer maps the mouse to its logical size itself
        lx = static_cast<float>(x);
        ly = static_cast<float>(y);
        return;
    }
    int w = 1, h = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    const float px = static_cast<float>(x) * static_cast<float>(pw) / static_cast<float>(std::max(w, 1));
    const float py = static_cast<float>(y) * static_cast<float>(ph) / static_cast<float>(std::max(h, 1));
    lx = (px - static_cast<float>(frameX)) * Screen::width / static_cast<float>(frame->w);
    ly = (py - static_cast<float>(frameY)) * Screen::height / static_cast<float>(frame->h);
}

double SdlBackend::BeginFrame()
{
    // Once, at the first frame: by then the log is written to its file too.
    if (++frameIndex == 0) Log::Info("window: " + renderPath);
    const Uint64 period = 1000000000ull / static_cast<Uint64>(targetFrameRate);
    Uint64 now = MonotonicNanoseconds();
    if (lastCounter == 0) {
        lastCounter = now;
        deadline = now + period;
        return 1.0 / targetFrameRate;
    }
    if (now < deadline) {
        // Sleep the bulk, then wait precisely for the deadline itself: no spinning.
        const Uint64 left = deadline - now;
        if (left > 2000000ull) SDL_Delay(static_cast<Uint32>((left - 1000000ull) / 1000000ull));
        const timespec until = ToTimespec(deadline);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {}
        now = MonotonicNanoseconds();
    }
    // The next deadline keeps the pace; a frame that ran over a whole period starts it afresh.
    deadline = now > deadline + period ? now + period : deadline + period;
    const double delta = static_cast<double>(now - lastCounter) * 1e-9;
    lastCounter = now;
    return delta;
}

void SdlBackend::PollEvents(std::vector<PlatformEvent>& out)
{
    SDL_Event ev;
    // Logical screen pixels, flipped to origin bottom-left.
    auto pointer = [&](PlatformEventType type, int x, int y) {
        PlatformEvent e;
        e.type = type;
        ToLogical(x, y, e.x, e.y);
        e.y = static_cast<float>(Screen::height) - e.y;
        out.push_back(e);
    };
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: {
                PlatformEvent e;
                e.type = PlatformEventType::Quit;
                out.push_back(e);
                break;
            }
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    PlatformEvent e;
                    e.type = ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST ? PlatformEventType::FocusLost
                                                                           : PlatformEventType::FocusGained;
                    out.push_back(e);
                }
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) frameStale = frame != nullptr;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT) {
                    mouseDown = true;
                    pointer(PlatformEventType::PointerDown, ev.button.x, ev.button.y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT && mouseDown) {
                    mouseDown = false;
                    pointer(PlatformEventType::PointerUp, ev.button.x, ev.button.y);
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown) pointer(PlatformEventType::PointerMove, ev.motion.x, ev.motion.y);
                break;
            case SDL_TEXTINPUT: {
                PlatformEvent e;
                e.type = PlatformEventType::TextInput;
                e.text = ev.text.text;
                out.push_back(e);
                break;
            }
            case SDL_KEYDOWN: {
                PlatformEvent e;
                e.type = PlatformEventType::KeyDown;
                switch (ev.key.keysym.sym) {
                    case SDLK_BACKSPACE:
                        e.key = Key::Backspace;
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        e.key = Key::Return;
                        break;
                    case SDLK_ESCAPE:
                        e.key = Key::Escape;
                        break;
                    default:
                        e.key = Key::Other;
                        break;
                }
                out.push_back(e);
                break;
            }
            default:
                break;
        }
    }
    // A resized window gets a frame of its new size before this frame is drawn.
    if (frameStale) {
        std::string err;
        if (!FitFrame(&err)) Log::Error("window: " + err + ": " + SDL_GetError());
    }
}

void SdlBackend::Present()
{
    if (!frame) {
        SDL_RenderPresent(renderer);
        return;
    }
    SDL_RenderFlush(renderer);
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown) return;
    if (shown->w < frameX + frame->w || shown->h < frameY + frame->h) {
        frameStale = true;  // resized since the frame was fitted: the next frame is drawn at the new size
        return;
    }
    if (IsXrgb(shown) && !SDL_MUSTLOCK(shown)) {
        CopyRgbaToXrgb(frame, shown, frameX, frameY);
    } else {
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
        SDL_Rect at{frameX, frameY, frame->w, frame->h};
        SDL_BlitSurface(frame, nullptr, shown, &at);
    }
    SDL_UpdateWindowSurface(window);
}

void SdlBackend::StartTextInput() { SDL_StartTextInput(); }
void SdlBackend::StopTextInput() { SDL_StopTextInput(); }

bool SdlBackend::SaveScreenshot(const std::string& path, std::string* error)
{
    std::string noLibrary;
    const ImageLibrary* image = ImageLibrary::Get(&noLibrary);
    if (!image) {
        if (error) *error = "cannot save screenshot " + path + ": " + noLibrary;
        return false;
    }
    SDL_Surface* s = nullptr;
    if (frame) {
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        s = shown ? SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    } else {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
            if (error) *error = std::string("cannot read the window size: ") + SDL_GetError();
            return false;
        }
        s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (s && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
            SDL_FreeSurface(s);
            s = nullptr;
        }
    }
    if (!s) {
        if (error) *error = "cannot save screenshot " + path + ": " + SDL_GetError();
        return false;
    }
    const bool ok = image->SavePNG(s, path.c_str()) == 0;
    if (!ok && error) *error = "cannot save screenshot " + path + ": " + SDL_GetError();
    SDL_FreeSurface(s);
    return ok;
}

std::unique_ptr<Backend> CreateSdlBackend(const BackendSettings& settings, std::string* error)
{
    return SdlBackend::Create(settings, error);
}

}  // namespace engine
