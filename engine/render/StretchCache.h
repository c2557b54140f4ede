#pragma once
// Copies of parts of pictures made once at the pixel size and tint they are drawn with, for one drawer (an
// image and the patches of its sliced sprite), when that size and tint are drawn a second time. A software target
// scales and tints a copy pixel by pixel through its slow path on every draw; a prepared copy goes through its fast
// blit. Other targets draw as the painter does: scaling and tinting cost them nothing. Drawers asking for the same
// part at the same size and tint share one copy (a row of like buttons), and a copy its drawer has not drawn for a
// while (the steps of a finished fade) is let go, made again should the drawer come back to it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

// The output pixels an upright quad covers on a software target, rounded as that renderer rounds a destination;
// false for a turned or mirrored quad, or another kind of target (scaling and tinting cost those nothing).
bool SoftwarePixelSize(SDL_Renderer* renderer, const gfx::Pt q[4], int& w, int& h);

class StretchCache {
public:
    StretchCache() = default;
    ~StretchCache() { Clear(); }
    StretchCache(const StretchCache&) = delete;
    StretchCache& operator=(const StretchCache&) = delete;

    // Draws `src` of `picture` (uploaded as `texture`) onto the quad `q` (as Painter::DrawQuad) with colour `c`.
    void Draw(gfx::Painter& painter, Texture& picture, SDL_Texture* texture, IntRect src, const gfx::Pt q[4], Color c);
    void Clear();
    std::size_t Size() const { return entries.size(); }
    std::size_t Copies() const;  // prepared copies held (the rest were drawn once so far, or let go)
    // Prepared copies alive over all drawers (each shared one counted once).
    static std::size_t LiveCopies();
    // A copy not drawn by its drawer in this many frames while that drawer draws on is let go.
    static constexpr std::int64_t kIdleFrames = 60;

    // What a copy shows: a part of a picture (by Texture::Serial) at a pixel size and tint, on one renderer.
    struct Key {
        std::uint64_t picture = 0;
        SDL_Renderer* owner = nullptr;
        IntRect src;
        int w = 0, h = 0;
        std::uint32_t tint = 0;
        bool operator==(const Key& o) const
        {
            return picture == o.picture && owner == o.owner && src.x == o.src.x && src.y == o.src.y &&
                src.w == o.src.w && src.h == o.src.h && w == o.w && h == o.h && tint == o.tint;
        }
    };
    struct Shared;

private:
    struct Entry {
        Key key;
        std::shared_ptr<const Shared> copy;
        std::int64_t lastDrawn = 0;  // frame
        bool used = false;  // drawn since the last sweep
        // The part is one colour (RGBA bytes): drawn as a fill of that colour, with no copy.
        bool flat = false;
        std::uint32_t flatColor = 0;
        // Copied one to one in the parts its rows' spans give.
        std::vector<gfx::CopyPart> parts;
    };
    const Shared* CopyFor(Entry& e, Texture& picture);
    void LetIdleCopiesGo(std::int64_t now);
    std::vector<Entry> entries;
    std::int64_t checkedAt = -1;  // frame of the last look for idle copies
};

}  // namespace engine
