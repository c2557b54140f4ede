#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::atomic<size_t> totalBytes{0};
constexpr size_t kTextureBudget = 64u * 1024u * 1024u;

// An RGBA32 surface whose alpha bytes are all 255.
bool AllOpaque(const SDL_Surface* s)
{
    if (!s || s->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(s)) return false;
    const auto* base = static_cast<const Uint8*>(s->pixels);
    constexpr int alpha = 3;  // RGBA32 is in byte order
    for (int y = 0; y < s->h; ++y) {
        const Uint8* p = base + static_cast<size_t>(y) * static_cast<size_t>(s->pitch) + alpha;
        Uint8 all = 255;
        for (int x = 0; x < s->w; ++x) all &= p[4 * x];
        if (all != 255) return false;
    }
    return true;
}
}  // namespace

Texture::Texture(std::string bundle, std::string name, SDL_Surface* s)
    : Asset(std::move(bundle), std::move(name), AssetType::Texture)
{
    if (s && s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        s = c;
    }
    surface = s;
    if (surface) {
        width = surface->w;
        height = surface->h;
        opaque = AllOpaque(surface);
        size_t total = totalBytes.fetch_add(ByteSize()) + ByteSize();
        if (total > kTextureBudget)
            Log::Warning("texture memory above 64 MB after loading " + BundleName() + " " + Name());
    }
}

Texture::~Texture() { Release(); }

void Texture::Release()
{
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (surface || owner || width) totalBytes.fetch_sub(ByteSize());
    surface = nullptr;
    owner = nullptr;
    width = height = 0;
    opaque = false;
}

void Texture::OnUnload() { Release(); }

std::shared_ptr<Texture> Texture::FromBytes(const void* data, size_t size, std::string bundle, std::string name)
{
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) throw std::runtime_error("cannot decode texture " + bundle + " " + name + ": " + IMG_GetError());
    return std::make_shared<Texture>(std::move(bundle), std::move(name), s);
}

std::shared_ptr<Texture> Texture::Solid(int w, int h, uint32_t rgba, std::string name)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error(std::string("cannot create surface: ") + SDL_GetError());
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF));
    return std::make_shared<Texture>("", std::move(name), s);
}

SDL_Texture* Texture::Get(SDL_Renderer* renderer)
{
    if (texture && owner == renderer) return texture;
    if (!surface) return nullptr;
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTextureFromSurface(renderer, surface);
    owner = renderer;
    if (!texture) {
        Log::Error("cannot upload texture " + BundleName() + " " + Name() + ": " + SDL_GetError());
        return nullptr;
    }
    // The painter reads the mode back: an opaque texture is copied, not blended.
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return texture;
}

size_t Texture::TotalBytes() { return totalBytes.load(); }

bool Texture::IsPowerOfTwo() const
{
    auto p2 = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    return p2(width) && p2(height);
}

}  // namespace engine
