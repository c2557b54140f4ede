#pragma once
// Pixel operations on a software target, drawn at once or kept in order until something needs their pixels, then
// drawn in bands of rows on a few threads at once. Each operation reads only its sources and writes its target row
// by row, every row from that row alone, so a band that draws every kept operation on its own rows, in order, gives
// the pixels drawing each at once gives. A frame of five busy farms is some 600 small operations; in
// bands they run side by side instead of one after another.
//
// Kept operations point at their sources and their target. Until the queue is settled nothing may free or rewrite
// them, nor draw on the target another way:
// - whoever draws on the target otherwise (the renderer's own calls, presenting, reading it back) settles first;
// - pixels a kept operation may read are freed through FreeSurfaceAfterPixelOps and DestroyTextureAfterPixelOps,
//   which hold them until the active queue is settled.
// Main thread only; the bands' threads run only inside Settle.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/PictureQuad.h"
#include "engine/render/PixelBlit.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine::gfx {

class PixelQueue {
public:
    // keep false: every operation is drawn when given.
    explicit PixelQueue(bool keep) : keep(keep) {}
    ~PixelQueue();
    PixelQueue(const PixelQueue&) = delete;
    PixelQueue& operator=(const PixelQueue&) = delete;
    bool Keeps() const { return keep; }

    // As SetPixels, BlendFill, BlitPixels, FillTriangle, DrawTexturedTriangle and PictureQuad::Draw.
    void Set(const PixelBlock& dst, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void Fill(const PixelBlock& dst, int x, int y, int w, int h, Tint color);
    void Blit(const PixelBlock& src, int sx, int sy, int w, int h, const PixelBlock& dst, int dx, int dy, Tint tint,
              bool blend);
    void Triangle(const PixelBlock& dst, const float x[3], const float y[3], Tint color);
    void TexturedTriangle(const PixelBlock& dst, const float x[3], const float y[3], const PixelBlock& texture,
                          const float u[3], const float v[3], Tint tint);
    void Quad(const PixelBlock& dst, const PictureQuad& quad);

    // The time a frame has in a paced loop (0: not paced). Paced, what is kept is drawn on the calling thread alone
    // while that takes under a quarter of it: threads to wake cost the processor more than the frame needs. Once it
    // takes longer, in bands, until drawing on one thread would be quick again.
    void SetFrameBudget(double seconds) { budget = seconds > 0 ? seconds : 0; }

    // Draws what is kept, then frees what waited for it.
    void Settle();
    std::size_t Kept() const { return entries.size(); }

    // The queue that keeps operations now (Activate), or null.
    static PixelQueue* Active();
    // Settles the active queue, if any: before memory is let go of in bulk, so that it is freed at once.
    static void SettleActive();
    // Makes this keeping queue the active one; false (and nothing changes) when one is already, this one too.
    bool Activate();
    // Settles it and leaves no queue active.
    void Deactivate();

    // Threads that draw bands beside the calling one (0: bands are drawn on the calling thread alone; negative: as
    // many as the processor's cores suggest, at most three). Tests set it.
    static void SetHelpers(int count);
    // Settles drawn in bands since the start.
    static std::uint64_t BandedSettles();

private:
    enum class Kind : std::uint8_t { Set, Fill, Blit, Triangle, TexturedTriangle, Quad };
    struct Entry {
        Kind kind;
        std::uint32_t index;  // into the kind's own list
        int row0, row1;       // the target rows it may touch
    };
    struct Plain {  // Set, Fill and Blit
        PixelBlock src, dst;
        int sx, sy, w, h, dx, dy;
        Tint tint;
        bool blend;
    };
    struct Tri {
        PixelBlock dst, texture;
        float x[3], y[3], u[3], v[3];
        Tint tint;
    };
    struct QuadOp {
        PixelBlock dst;
        PictureQuad quad;
    };
    // `work`: about how long it takes, in pixels set (a blended pixel costs a few); `dst` its target.
    void Add(Kind kind, std::size_t index, const PixelBlock& dst, int row0, int row1, std::size_t work);
    void DrawBand(RowRange rows) const;

    bool keep;
    double budget = 0;
    bool bandsPaced = false;  // paced: whether the last settle found drawing at once too slow
    std::vector<Entry> entries;
    std::vector<Plain> plains;
    std::vector<Tri> tris;
    std::vector<QuadOp> quads;
    std::size_t work = 0;  // over all entries: how much there is to draw
    std::size_t area = 0;  // pixels of the largest target
    friend void FreeSurfaceAfterPixelOps(SDL_Surface*);
    friend void DestroyTextureAfterPixelOps(SDL_Texture*);
    std::vector<SDL_Surface*> surfacesToFree;
    std::vector<SDL_Texture*> texturesToFree;
};

// Frees now, or, when the active queue keeps operations, once it is settled.
void FreeSurfaceAfterPixelOps(SDL_Surface* surface);
void DestroyTextureAfterPixelOps(SDL_Texture* texture);

}  // namespace engine::gfx
