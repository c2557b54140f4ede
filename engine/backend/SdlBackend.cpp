#include "engine/backend/SdlBackend.h"

#include <SDL.h>

#include "engine/backend/ImageLibrary.h"

namespace engine {

std::unique_ptr<SdlBackend> SdlBackend::Create(const BackendSettings& settings, std::string* error)
{
    auto fail = [&](const std::string& msg) -> std::unique_ptr<SdlBackend> {
        if (error) *error = msg + ": " + SDL_GetError();
        return nullptr;
    };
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
    // A software renderer draws into the window's own surface. Left to itself, SDL decides whether to show
    // that surface through an OpenGL texture by opening a hidden OpenGL window first (about 70 ms under
    // Mesa, most of a window's opening); a software renderer gains nothing from it. Default priority: an
    // SDL_FRAMEBUFFER_ACCELERATION set by the user still wins.
    auto softwareFramebuffer = [] {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    };
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0) softwareFramebuffer();
    b->renderer = SDL_CreateRenderer(b->window, -1, SDL_RENDERER_ACCELERATED);
    if (!b->renderer) {
        softwareFramebuffer();
        b->renderer = SDL_CreateRenderer(b->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!b->renderer) return fail("cannot create a renderer");
    SDL_RenderSetLogicalSize(b->renderer, Screen::width, Screen::height);
    SDL_SetRenderDrawBlendMode(b->renderer, SDL_BLENDMODE_BLEND);
    SDL_StopTextInput();
    return b;
}

SdlBackend::~SdlBackend()
{
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double SdlBackend::BeginFrame()
{
    ++frameIndex;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 period = freq / static_cast<Uint64>(targetFrameRate);
    if (lastCounter == 0) {
        lastCounter = SDL_GetPerformanceCounter();
        return 1.0 / targetFrameRate;
    }
    Uint64 now = SDL_GetPerformanceCounter();
    // Sleep most of the remaining time, then spin the last millisecond for an even pace.
    while (now - lastCounter < period) {
        Uint64 left = period - (now - lastCounter);
        Uint32 ms = static_cast<Uint32>(left * 1000 / freq);
        if (ms > 1) SDL_Delay(ms - 1);
        now = SDL_GetPerformanceCounter();
    }
    double delta = static_cast<double>(now - lastCounter) / static_cast<double>(freq);
    lastCounter = now;
    return delta;
}

void SdlBackend::PollEvents(std::vector<PlatformEvent>& out)
{
    SDL_Event ev;
    // Mouse coordinates arrive already mapped to the logical size by the renderer; flip to origin bottom-left.
    auto pointer = [&](PlatformEventType type, int x, int y) {
        PlatformEvent e;
        e.type = type;
        e.x = static_cast<float>(x);
        e.y = static_cast<float>(Screen::height - y);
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
}

void SdlBackend::Present() { SDL_RenderPresent(renderer); }

void SdlBackend::StartTextInput() { SDL_StartTextInput(); }
void SdlBackend::StopTextInput() { SDL_StopTextInput(); }

bool SdlBackend::SaveScreenshot(const std::string& path, std::string* error)
{
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
        if (error) *error = std::string("cannot read the window size: ") + SDL_GetError();
        return false;
    }
    std::string noLibrary;
    const ImageLibrary* image = ImageLibrary::Get(&noLibrary);
    if (!image) {
        if (error) *error = "cannot save screenshot " + path + ": " + noLibrary;
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = std::string("cannot make a surface: ") + SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
        image->SavePNG(s, path.c_str()) == 0;
    if (!ok && error) *error = "cannot save screenshot " + path + ": " + SDL_GetError();
    SDL_FreeSurface(s);
    return ok;
}

std::unique_ptr<Backend> CreateSdlBackend(const BackendSettings& settings, std::string* error)
{
    return SdlBackend::Create(settings, error);
}

}  // namespace engine
