#include "engine/render/PixelQueue.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/render/TriangleFill.h"

namespace engine::gfx {

namespace {

inline void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Threads that take bands of a settle beside the thread settling. They sleep between settles. A settle wakes them
// all at once and draws bands itself meanwhile, so one that wakes late only takes fewer; it then waits for the last
// band without sleeping, a few microseconds at most.
class Crew {
public:
    // Throws std::system_error, with no thread left behind, when one cannot be made.
    explicit Crew(int helpers)
    {
        try {
            for (int i = 0; i < helpers; ++i) threads.emplace_back([this] { Work(); });
        } catch (...) {
            Stop();
            throw;
        }
    }
    ~Crew() { Stop(); }
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;
    int Size() const { return static_cast<int>(threads.size()); }

    // Calls band(i) once for each i in [0, count), on this thread and the crew's, and returns when all are done.
    template <class Band>
    void Run(int count, const Band& band)
    {
        Job job = [](const void* b, int i) { (*static_cast<const Band*>(b))(i); };
        {
            std::unique_lock lock(mutex);
            // A helper that woke late for the last run may still be looking at it.
            idle.wait(lock, [this] { return running.load() == 0; });
            this->job = job;
            this->band = &band;
            bands = count;
            next.store(0, std::memory_order_relaxed);
            done.store(0, std::memory_order_relaxed);
            ++generation;
        }
        wake.notify_all();
        Take(job, &band, count);
        // The last bands are a few microseconds away: waited for awake.
        Await([&] { return done.load(std::memory_order_acquire) == count; });
        Await([&] { return running.load(std::memory_order_acquire) == 0; });
    }

private:
    using Job = void (*)(const void*, int);
    void Stop()
    {
        {
            std::lock_guard lock(mutex);
            quit = true;
        }
        wake.notify_all();
        for (std::thread& t : threads) t.join();
    }
    void Take(Job job, const void* b, int count)
    {
        for (int i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
            job(b, i);
            done.fetch_add(1, std::memory_order_release);
        }
    }
    template <class Ready>
    static void Await(Ready ready)
    {
        for (int spins = 0; !ready(); ++spins) {
            if (spins < 4096)
                Pause();
            else
                std::this_thread::yield();
        }
    }
    void Work()
    {
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return quit || generation != seen; });
            if (quit) return;
            seen = generation;
            running.fetch_add(1);
            const Job j = job;
            const void* b = band;
            const int count = bands;
            lock.unlock();
            Take(j, b, count);
            lock.lock();
            if (running.fetch_sub(1) == 1) idle.notify_all();
        }
    }

    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable wake, idle;
    bool quit = false;
    std::uint64_t generation = 0;
    std::atomic<int> running{0};  // helpers between taking a run and finishing it; changed under the mutex
    Job job = nullptr;
    const void* band = nullptr;
    int bands = 0;
    std::atomic<int> next{0}, done{0};
};

int helpersWanted = -1;  // -1: chosen from the processor count; main thread
Crew* crew = nullptr;
PixelQueue* active = nullptr;
std::uint64_t bandedSettles = 0;

int DefaultHelpers()
{
    // A few: the frame is short, and more threads to wake cost more than their bands save.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, 3);
}

Crew* TheCrew()
{
    if (helpersWanted < 0) helpersWanted = DefaultHelpers();
    if (helpersWanted == 0 || crew) return crew;
    try {
        crew = new Crew(helpersWanted);  // lives to the end of the program
    } catch (const std::system_error&) {
        helpersWanted = 0;  // no threads to be had: every settle draws on its own thread
    }
    return crew;
}

// Below this much work (in screens' worth of pixels set), a settle draws on its own thread: waking the crew would cost
// more than it saves (the loading screen's frame is a clear and a bar, a third of that).
constexpr std::size_t kBandedScreens = 2;
// What a pixel costs, in pixels set: a copied one, a blended one, one gathered from a picture and blended.
constexpr std::size_t kCopied = 1, kBlended = 3, kGathered = 4;
// A band is at least this many rows.
constexpr int kBandRows = 32;

// The rows [row0, row1) of `h` rows from row `y`, clipped to a block of `height` rows.
void Rows(int y, int h, int height, int& row0, int& row1)
{
    row0 = std::max(y, 0);
    row1 = std::min(y + std::max(h, 0), height);
}

}  // namespace

PixelQueue::~PixelQueue()
{
    if (active == this) Deactivate();
    Settle();
}

PixelQueue* PixelQueue::Active() { return active; }

void PixelQueue::SettleActive()
{
    if (active) active->Settle();
}

bool PixelQueue::Activate()
{
    if (!keep || active) return false;
    active = this;
    return true;
}

void PixelQueue::Deactivate()
{
    Settle();
    if (active == this) active = nullptr;
}

void PixelQueue::SetHelpers(int count)
{
    if (count < 0) count = DefaultHelpers();
    if (crew && crew->Size() != count) {
        delete crew;
        crew = nullptr;
    }
    helpersWanted = count;
}

std::uint64_t PixelQueue::BandedSettles() { return bandedSettles; }

void PixelQueue::Add(Kind kind, std::size_t index, const PixelBlock& dst, int row0, int row1, std::size_t cost)
{
    entries.push_back({kind, static_cast<std::uint32_t>(index), row0, row1});
    work += cost;
    area = std::max(area, static_cast<std::size_t>(dst.w) * static_cast<std::size_t>(dst.h));
}

void PixelQueue::Set(const PixelBlock& dst, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    if (!keep) return SetPixels(dst, r, g, b);
    if (!dst.pixels || dst.w <= 0 || dst.h <= 0) return;
    plains.push_back({{}, dst, 0, 0, dst.w, dst.h, 0, 0, Tint{r, g, b, 255}, false});
    Add(Kind::Set, plains.size() - 1, dst, 0, dst.h,
        kCopied * static_cast<std::size_t>(dst.w) * static_cast<std::size_t>(dst.h));
}

void PixelQueue::Fill(const PixelBlock& dst, int x, int y, int w, int h, Tint color)
{
    if (!keep) return BlendFill(dst, x, y, w, h, color);
    int row0 = 0, row1 = 0;
    Rows(y, h, dst.h, row0, row1);
    if (!dst.pixels || row1 <= row0 || w <= 0) return;
    plains.push_back({{}, dst, 0, 0, w, h, x, y, color, true});
    Add(Kind::Fill, plains.size() - 1, dst, row0, row1,
        (color.a == 255 ? kCopied : kBlended) * static_cast<std::size_t>(row1 - row0) *
            static_cast<std::size_t>(std::min(w, dst.w)));
}

void PixelQueue::Blit(const PixelBlock& src, int sx, int sy, int w, int h, const PixelBlock& dst, int dx, int dy,
                      Tint tint, bool blend)
{
    if (!keep) return BlitPixels(src, sx, sy, w, h, dst, dx, dy, tint, blend);
    if (!src.pixels || !dst.pixels) return;
    // The rows that land, as BlitPixels clips them: the source's rows first, then the target's.
    int rows = h, top = dy;
    if (sy < 0) top -= sy, rows += sy;
    rows = std::min(rows, src.h - std::max(sy, 0));
    int row0 = 0, row1 = 0;
    Rows(top, rows, dst.h, row0, row1);
    if (row1 <= row0 || w <= 0) return;
    plains.push_back({src, dst, sx, sy, w, h, dx, dy, tint, blend});
    Add(Kind::Blit, plains.size() - 1, dst, row0, row1,
        (blend || !tint.IsWhite() ? kBlended : kCopied) * static_cast<std::size_t>(row1 - row0) *
            static_cast<std::size_t>(std::min(w, dst.w)));
}

void PixelQueue::Triangle(const PixelBlock& dst, const float x[3], const float y[3], Tint color)
{
    if (!keep) return FillTriangle(dst, x, y, color);
    TexturedTriangle(dst, x, y, PixelBlock{}, x, y, color);
}

void PixelQueue::TexturedTriangle(const PixelBlock& dst, const float x[3], const float y[3], const PixelBlock& texture,
                                  const float u[3], const float v[3], Tint tint)
{
    if (!keep) return DrawTexturedTriangle(dst, x, y, texture, u, v, tint);
    if (!dst.pixels) return;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return;  // nothing is filled: nothing kept
    // The rows the fill walks, from its corners held to the range it clamps them to.
    const double lo = std::clamp(static_cast<double>(std::min({y[0], y[1], y[2]})), -1e9, 1e9);
    const double hi = std::clamp(static_cast<double>(std::max({y[0], y[1], y[2]})), -1e9, 1e9);
    const int row0 = std::max(0, static_cast<int>(std::floor(lo)));
    const int row1 = std::min(dst.h, static_cast<int>(std::ceil(hi)));
    if (row1 <= row0) return;
    Tri t{dst, texture, {x[0], x[1], x[2]}, {y[0], y[1], y[2]}, {u[0], u[1], u[2]}, {v[0], v[1], v[2]}, tint};
    tris.push_back(t);
    // About half its bounds.
    const double left = std::clamp(static_cast<double>(std::min({x[0], x[1], x[2]})), 0.0, static_cast<double>(dst.w));
    const double right = std::clamp(static_cast<double>(std::max({x[0], x[1], x[2]})), 0.0, static_cast<double>(dst.w));
    Add(texture.pixels ? Kind::TexturedTriangle : Kind::Triangle, tris.size() - 1, dst, row0, row1,
        (texture.pixels ? kGathered : kBlended) * static_cast<std::size_t>(row1 - row0) *
            static_cast<std::size_t>(right - left) / 2);
}

void PixelQueue::Quad(const PixelBlock& dst, const PictureQuad& quad)
{
    if (!keep) return quad.Draw(dst, RowRange{});
    const int row0 = std::max(quad.FirstRow(), 0), row1 = std::min(quad.EndRow(), dst.h);
    if (!dst.pixels || row1 <= row0) return;
    quads.push_back({dst, quad});
    Add(Kind::Quad, quads.size() - 1, dst, row0, row1,
        kGathered * static_cast<std::size_t>(row1 - row0) * static_cast<std::size_t>(quad.Columns()));
}

void PixelQueue::DrawBand(RowRange band) const
{
    for (const Entry& e : entries) {
        const int from = std::max(e.row0, band.from), to = std::min(e.row1, band.to);
        if (to <= from) continue;
        switch (e.kind) {
        case Kind::Set: {
            const Plain& p = plains[e.index];
            const PixelBlock rows{p.dst.pixels + static_cast<std::ptrdiff_t>(from) * p.dst.pitch, p.dst.pitch, p.dst.w,
                                  to - from};
            SetPixels(rows, p.tint.r, p.tint.g, p.tint.b);
            break;
        }
        case Kind::Fill: {
            const Plain& p = plains[e.index];
            // The fill's rows within the band: whole rows, so the same pixels.
            BlendFill(p.dst, p.dx, from, p.w, to - from, p.tint);
            break;
        }
        case Kind::Blit: {
            const Plain& p = plains[e.index];
            // From the band's first row of the copy: source and target rows move together.
            const int skip = from - p.dy;
            BlitPixels(p.src, p.sx, p.sy + skip, p.w, to - from, p.dst, p.dx, from, p.tint, p.blend);
            break;
        }
        case Kind::Triangle: {
            const Tri& t = tris[e.index];
            FillTriangle(t.dst, t.x, t.y, t.tint, RowRange{from, to});
            break;
        }
        case Kind::TexturedTriangle: {
            const Tri& t = tris[e.index];
            DrawTexturedTriangle(t.dst, t.x, t.y, t.texture, t.u, t.v, t.tint, RowRange{from, to});
            break;
        }
        case Kind::Quad: {
            const QuadOp& q = quads[e.index];
            q.quad.Draw(q.dst, RowRange{from, to});
            break;
        }
        }
    }
}

void PixelQueue::Settle()
{
    if (!entries.empty()) {
        int height = 0;
        for (const Entry& e : entries) height = std::max(height, e.row1);
        const bool worth = work >= kBandedScreens * area;
        Crew* c = worth && (budget <= 0 || bandsPaced) ? TheCrew() : nullptr;
        // A few bands a thread: one that finds its rows cheap takes another.
        const int most = c ? 4 * (c->Size() + 1) : 1;
        const int count = std::clamp(height / kBandRows, 1, most);
        const auto start = std::chrono::steady_clock::now();
        if (count > 1) {
            ++bandedSettles;
            const auto band = [this, height, count](int i) {
                DrawBand(RowRange{static_cast<int>(static_cast<long long>(height) * i / count),
                                  static_cast<int>(static_cast<long long>(height) * (i + 1) / count)});
            };
            c->Run(count, band);
        } else {
            DrawBand(RowRange{0, height});
        }
        if (budget > 0 && worth) {
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // In bands it takes about a share of what it would on one thread: back there under an eighth.
            bandsPaced = count > 1 ? took * (c->Size() + 1) > budget / 8 : took > budget / 4;
        }
        entries.clear();
        plains.clear();
        tris.clear();
        quads.clear();
        work = area = 0;
    }
    for (SDL_Surface* s : surfacesToFree) SDL_FreeSurface(s);
    for (SDL_Texture* t : texturesToFree) SDL_DestroyTexture(t);
    surfacesToFree.clear();
    texturesToFree.clear();
}

void FreeSurfaceAfterPixelOps(SDL_Surface* surface)
{
    if (!surface) return;
    if (active && active->Kept() > 0)
        active->surfacesToFree.push_back(surface);
    else
        SDL_FreeSurface(surface);
}

void DestroyTextureAfterPixelOps(SDL_Texture* texture)
{
    if (!texture) return;
    if (active && active->Kept() > 0)
        active->texturesToFree.push_back(texture);
    else
        SDL_DestroyTexture(texture);
}

}  // namespace engine::gfx
