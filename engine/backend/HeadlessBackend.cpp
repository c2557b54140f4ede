/*
 * Runs frames without a window by drawing through SDL's software renderer into a memory surface.
 * BeginFrame must come before PollEvents, because it advances the frame index and clock by which
 * timeline entries become due. Drawing may stay queued in the renderer, so whatever reads the
 * pixels flushes first.
 */
#include "engine/backend/HeadlessBackend.h"

#include <SDL.h>

#include <csignal>

#include "engine/backend/ImageLibrary.h"

namespace engine {

namespace {
// SIGINT / SIGTERM become a Quit event, so a headless run ends through the quit hooks like a closed window.
volatile std::sig_atomic_t quitSignal = 0;
// Only sets a flag, as little else is allowed inside a signal handler; PollEvents turns it into an
// event later.
extern "C" void OnQuitSignal(int) { quitSignal = 1; }
}  // namespace

// Each failure returns while the object is only partly built; its destructor copes because it
// tests each handle and handler before releasing it.
std::unique_ptr<HeadlessBackend> HeadlessBackend::Create(const BackendSettings& settings, std::string* error)
{
    auto fail = [&](const std::string& msg) -> std::unique_ptr<HeadlessBackend> {
        if (error) *error = msg;
        return nullptr;
    };
    if (settings.width <= 0 || settings.height <= 0) return fail("headless: bad surface size");
    std::unique_ptr<HeadlessBackend> b(new HeadlessBackend());
    b->settings = settings;
    b->SetTargetFrameRate(settings.targetFrameRate);
    if (!settings.inputTimeline.empty()) {
        std::string err;
        if (!b->timeline.Parse(settings.inputTimeline, &err)) return fail(err);
        // The entries are read: a long timeline's text is not kept for the run.
        std::string().swap(b->settings.inputTimeline);
        // The timeline's own step replaces the fixed delta from the settings, but scripted deltas
        // still come first in BeginFrame.
        if (b->timeline.FrameSeconds() > 0) b->settings.fixedDelta = b->timeline.FrameSeconds();
    }
    b->surface = SDL_CreateRGBSurfaceWithFormat(0, settings.width, settings.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!b->surface) return fail(std::string("headless: cannot create surface: ") + SDL_GetError());
    b->renderer = SDL_CreateSoftwareRenderer(b->surface);
    if (!b->renderer) return fail(std::string("headless: cannot create software renderer: ") + SDL_GetError());
    SDL_RenderSetLogicalSize(b->renderer, Screen::width, Screen::height);
    SDL_SetRenderDrawBlendMode(b->renderer, SDL_BLENDMODE_BLEND);
    // Cleared before the handlers go in, so that a signal left over from an earlier backend does
    // not end this run.
    quitSignal = 0;
    b->previousInt = std::signal(SIGINT, OnQuitSignal);
    b->previousTerm = std::signal(SIGTERM, OnQuitSignal);
    return b;
}

HeadlessBackend::~HeadlessBackend()
{
    // SIG_ERR means there is no earlier handler to put back: creation failed before this point, or
    // the handler could not be installed.
    if (previousInt != SIG_ERR) std::signal(SIGINT, previousInt);
    if (previousTerm != SIG_ERR) std::signal(SIGTERM, previousTerm);
    // The renderer draws on the surface, so it has to go first.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

double HeadlessBackend::BeginFrame()
{
    ++frameIndex;
    double delta = settings.fixedDelta;
    // The index starts at -1, so the first frame is 0. With two scripted deltas, frames 0 and 1
    // use them and frame 2 falls back to the fixed delta.
    if (static_cast<size_t>(frameIndex) < settings.deltas.size())
        delta = settings.deltas[static_cast<size_t>(frameIndex)];
    if (delta < 0) delta = 0;
    clock += delta;
    return delta;
}

void HeadlessBackend::PollEvents(std::vector<PlatformEvent>& out)
{
    timeline.Collect(frameIndex, clock, out);
    for (auto& e : injected) out.push_back(e);
    injected.clear();
    // Resetting the flag makes one signal give one Quit event, placed after the frame's timeline
    // and injected events.
    if (quitSignal) {
        quitSignal = 0;
        PlatformEvent q;
        q.type = PlatformEventType::Quit;
        out.push_back(q);
    }
}

void HeadlessBackend::Present() { SDL_RenderFlush(renderer); }

bool HeadlessBackend::SaveScreenshot(const std::string& path, std::string* error)
{
    SDL_RenderFlush(renderer);
    std::string noLibrary;
    const ImageLibrary* image = ImageLibrary::Get(&noLibrary);
    if (!image) {
        if (error) *error = "cannot save screenshot " + path + ": " + noLibrary;
        return false;
    }
    if (image->SavePNG(surface, path.c_str()) != 0) {
        if (error) *error = "cannot save screenshot " + path + ": " + SDL_GetError();
        return false;
    }
    return true;
}

unsigned HeadlessBackend::ReadLogicalPixel(float x, float y) const
{
    SDL_RenderFlush(renderer);
    int px = static_cast<int>(x * surface->w / Screen::width);
    // Flips y, since surface rows run from the top. On a surface 960 high, y = 1920 gives row 0, y
    // = 960 gives row 480 and y = 0 gives row 960, which the next line pulls back to 959.
    int py = static_cast<int>((Screen::height - y) * surface->h / Screen::height);
    if (py == surface->h) py = surface->h - 1;  // y = 0 lies on the bottom edge
    if (px < 0 || py < 0 || px >= surface->w || py >= surface->h) return 0;
    // Rows are stepped by the pitch in bytes, which may be larger than the width times four.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + py * surface->pitch;
    Uint32 v = reinterpret_cast<const Uint32*>(row)[px];
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, surface->format, &r, &g, &b, &a);
    return (unsigned(r) << 24) | (unsigned(g) << 16) | (unsigned(b) << 8) | unsigned(a);
}

std::unique_ptr<Backend> CreateHeadlessBackend(const BackendSettings& settings, std::string* error)
{
    return HeadlessBackend::Create(settings, error);
}

}  // namespace engine
