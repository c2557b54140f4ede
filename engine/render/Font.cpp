/*
 * Turns font bytes into SDL_ttf faces and text into glyph pixels ready to draw. A font opens faces
 * on demand out of the bytes it holds, and a text image borrows one to render. Update runs first
 * and fixes the text's size; after that Get trades the glyph surface for a device texture, found
 * by key in a table or uploaded, while Stretched trades it for a scaled copy once a size repeats.
 * Whichever is made releases the other forms, so changing between them costs a new render from the
 * font.
 */
#include "engine/render/Font.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PixelQueue.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
const FontLibrary& EnsureTtf()
{
    std::string why;
    const FontLibrary* ttf = FontLibrary::Get(&why);
    if (!ttf) throw std::runtime_error("cannot start SDL_ttf: " + why);
    // The built-in font may be read on another thread while the window opens.
    static std::mutex initMutex;
    // Held across the check and the start, so two threads cannot both find the library not started
    // and start it twice.
    std::lock_guard lock(initMutex);
    if (!ttf->WasInit() && ttf->Init() != 0)
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + SDL_GetError());
    return *ttf;
}
// Guards the path and the cached font below.
std::mutex builtinMutex;
std::string builtinPath;
std::shared_ptr<Font> builtin;
}  // namespace

namespace {
// Atomic because fonts may be made on more than one thread. The first font gets 1, which leaves 0
// to mean "no font" in TextImage::Key.
std::atomic<std::uint64_t> fontSerials{0};
}  // namespace

Font::Font(std::string bundle, std::string name, Bytes b)
    : Asset(std::move(bundle), std::move(name), AssetType::Font), bytes(std::move(b)), serial(++fontSerials)
{
}

Font::~Font() { CloseAll(); }

void Font::CloseAll()
{
    if (faces.empty()) return;
    const FontLibrary* ttf = FontLibrary::Get();  // loaded: it opened the faces
    for (auto& [size, f] : faces)
        if (f && ttf) ttf->CloseFont(f);
    faces.clear();
}

// Faces are closed before the bytes go, since they read from that memory for as long as they are
// open. Empty bytes then make Face return null.
void Font::OnUnload()
{
    CloseAll();
    bytes.clear();
}

std::shared_ptr<Font> Font::FromBytes(Bytes b, std::string bundle, std::string name)
{
    EnsureTtf();
    auto font = std::make_shared<Font>(bundle, name, std::move(b));
    // Opening one face is the test that the bytes are a font; it stays cached for later use at
    // size 16. Empty bytes fail here too.
    if (!font->Face(16)) throw std::runtime_error("cannot read font " + bundle + " " + name + ": " + SDL_GetError());
    return font;
}

std::shared_ptr<Font> Font::FromFile(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        if (error) *error = "cannot open font " + path;
        return nullptr;
    }
    // One read of the whole file: the font is read before the first frame.
    const std::streamoff size = in.tellg();
    // A failed tellg gives -1, so the size is checked before the cast; an empty file is reported
    // below as unreadable.
    Bytes b(size > 0 ? static_cast<size_t>(size) : 0);
    in.seekg(0);
    if (size <= 0 || !in.read(reinterpret_cast<char*>(b.data()), size)) {
        if (error) *error = "cannot read font " + path;
        return nullptr;
    }
    try {
        return FromBytes(std::move(b), "", path);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

void Font::SetBuiltinPath(std::string path)
{
    std::lock_guard lock(builtinMutex);
    builtinPath = std::move(path);
    // The next Builtin call loads from the new path. Holders of the former font keep it alive
    // through their own pointers.
    builtin.reset();
}

std::shared_ptr<Font> Font::Builtin()
{
    // Held through the file read, so a second caller waits and receives the same font. A failure
    // is not remembered: the next call tries both paths again.
    std::lock_guard lock(builtinMutex);
    if (builtin) return builtin;
    std::string err;
    for (const std::string& p : {builtinPath, std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")}) {
        if (p.empty()) continue;
        if ((builtin = FromFile(p, &err))) return builtin;
    }
    Log::Error("no built-in font: " + err);
    return nullptr;
}

TTF_Font* Font::Face(int pointSize)
{
    if (bytes.empty()) return nullptr;
    // Clamped before the lookup, so sizes 600 and 512 share one face.
    pointSize = std::clamp(pointSize, 1, 512);
    auto it = faces.find(pointSize);
    if (it != faces.end()) return it->second;
    const FontLibrary& ttf = EnsureTtf();
    // The stream reads the font's bytes in place, without copying them, so they must not change
    // while a face is open.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to SDL_ttf, which closes it along with the face.
    TTF_Font* f = rw ? ttf.OpenFontRW(rw, 1, pointSize) : nullptr;
    if (f) faces[pointSize] = f;
    return f;
}

std::optional<TextAnchor> ParseTextAnchor(std::string_view n)
{
    static const std::pair<const char*, TextAnchor> names[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight},
    };
    // The match is exact, including case.
    for (auto& [s, a] : names)
        if (n == s) return a;
    return std::nullopt;
}

TextImage::~TextImage() { Reset(); }

// Drawing is on the main thread only: the table needs no lock.
struct TextImage::Shared {
    std::string key;
    SDL_Texture* texture = nullptr;
    // A texture can be drawn only by the renderer that made it, so Get compares this before
    // sharing.
    SDL_Renderer* owner = nullptr;
    ~Shared();
};

std::map<std::string, std::weak_ptr<TextImage::Shared>>& TextImage::SharedTable()
{
    static auto* table = new std::map<std::string, std::weak_ptr<Shared>>();
    return *table;
}

TextImage::Shared::~Shared()
{
    gfx::DestroyTextureAfterPixelOps(texture);
    // Unless a texture of another renderer took the place.
    auto& table = SharedTable();
    // The last owner is gone by now, so this object's own entry reads as expired; a live
    // replacement under the same key does not, and stays.
    if (auto it = table.find(key); it != table.end() && it->second.expired()) table.erase(it);
}

int TextImage::SharedTextures() { return static_cast<int>(SharedTable().size()); }

std::string TextImage::Key() const
{
    // The text comes last, so spaces in it cannot be mistaken for separators: font 3, size 24, no
    // wrapping, alignment 1 and "Hi" give "3 24 0 1 Hi".
    return std::to_string(font ? font->Serial() : 0) + ' ' + std::to_string(pointSize) + ' ' +
        std::to_string(wrapWidth) + ' ' + std::to_string(align) + ' ' + text;
}

bool TextImage::HasTexture() const { return shared && shared->texture; }

void TextImage::DropTexture(bool abandon)
{
    // Cleared in the shared object, so the other images holding it also see that the texture is
    // gone, and the destructor does not destroy it a second time.
    if (abandon && shared) shared->texture = nullptr;
    shared.reset();
}

void TextImage::DropStretched()
{
    gfx::DestroyTextureAfterPixelOps(stretched);
    stretched = nullptr;
    stretchedOwner = nullptr;
    stretchedW = stretchedH = 0;
    stretchedParts.clear();
}

void TextImage::Reset()
{
    DropStretched();
    askedW = askedH = 0;
    DropTexture(false);
    if (surface) SDL_FreeSurface(surface);
    surface = nullptr;
    width = height = 0;
}

bool TextImage::Update(const std::string& t, Font* f, int size, int wrap, int halign)
{
    // The render count makes the first call go through even when its arguments equal the defaults.
    if (renders > 0 && t == text && f == font && size == pointSize && wrap == wrapWidth && halign == align)
        return false;
    // Also zeroes the width, so Render does not hold the new text to the old one's size.
    Reset();
    text = t;
    font = f;
    pointSize = size;
    wrapWidth = wrap;
    align = halign;
    ++renders;
    // With no font, no text or a failed render the size stays 0 x 0, yet the call still returns
    // true.
    if (Render()) {
        width = surface->w;
        height = surface->h;
    }
    return true;
}

bool TextImage::Render()
{
    if (surface) return true;
    TTF_Font* face = font ? font->Face(pointSize) : nullptr;
    if (!face || text.empty()) return false;
    const FontLibrary& ttf = *FontLibrary::Get();  // loaded: it opened the face
    // Alignment is a setting of the face, which other texts of this size use as well, so it is set
    // before each render.
    ttf.SetFontWrappedAlign(face,
                            align == 0       ? TTF_WRAPPED_ALIGN_LEFT
                                : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                             : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Color white{255, 255, 255, 255};
    // Wrapped rendering also honours explicit line breaks.
    surface =
        ttf.RenderUTF8_Blended_Wrapped(face, text.c_str(), white, wrapWidth > 0 ? static_cast<Uint32>(wrapWidth) : 0);
    if (!surface) {
        Log::Warning(std::string("cannot render text: ") + SDL_GetError());
        return false;
    }
    if (width > 0 && (surface->w != width || surface->h != height)) {
        // The font changed under the text since: keep the size it was laid out with.
        SDL_FreeSurface(surface);
        surface = nullptr;
        return false;
    }
    return true;
}

SDL_Texture* TextImage::Get(SDL_Renderer* renderer)
{
    if (shared && shared->texture && shared->owner == renderer) return shared->texture;
    // With the same owner but a cleared texture, only the reference is let go.
    if (shared) DropTexture(shared->owner != renderer);  // another renderer's, freed with it
    if (stretched && stretchedOwner != renderer) stretched = nullptr;
    const std::string key = Key();
    auto& table = SharedTable();
    auto found = table.find(key);
    std::shared_ptr<Shared> same = found != table.end() ? found->second.lock() : nullptr;
    if (same && same->texture && same->owner == renderer) {
        shared = std::move(same);
    } else {
        if (!Render()) return nullptr;
        // On a software renderer one the painter composes itself, as it does pictures.
        SDL_Texture* made = Texture::UploadSurface(renderer, surface);
        if (!made) return nullptr;
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        shared = std::make_shared<Shared>();
        shared->key = key;
        shared->texture = made;
        shared->owner = renderer;
        // May replace an entry of another renderer; images still holding that one keep it alive.
        table[key] = shared;
    }
    // Drawn from the device texture now: the rendered glyphs and a copy of another size go.
    if (surface) SDL_FreeSurface(surface);
    surface = nullptr;
    DropStretched();
    return shared->texture;
}

// Asked for 200 x 40 on successive frames, the first call notes the size and returns null, the
// second makes the copy and the third returns it from the check below.
SDL_Texture* TextImage::Stretched(SDL_Renderer* renderer, int outW, int outH)
{
    if (stretched && stretchedOwner == renderer && stretchedW == outW && stretchedH == outH) return stretched;
    // Textures of another renderer are its own (it frees them, and may be gone).
    if (stretched && stretchedOwner != renderer) stretched = nullptr;
    if (shared && shared->owner != renderer) DropTexture(true);
    if (outW != askedW || outH != askedH) {
        // The first time running at this size: a text that grows or shrinks every frame is drawn itself.
        askedW = outW;
        askedH = outH;
        return nullptr;
    }
    // Rendering comes before the old copy is dropped, so a failure here leaves that copy in place.
    if (width <= 0 || height <= 0 || !Render()) return nullptr;
    DropStretched();
    std::vector<gfx::RowSpan> rows;
    stretched = Texture::StretchSurface(renderer, surface, nullptr, outW, outH, 0xFFFFFFFFu, &rows);
    if (!stretched) return nullptr;
    ++copiesMade;
    // Parts need one span for each output row; otherwise the whole copy becomes a single part.
    stretchedParts = rows.size() == static_cast<std::size_t>(outH)
        ? gfx::CopyPartsOf(rows, outW)
        : std::vector<gfx::CopyPart>{{IntRect{0, 0, outW, outH}, false}};
    stretchedOwner = renderer;
    stretchedW = outW;
    stretchedH = outH;
    // The copy is the one kept.
    SDL_FreeSurface(surface);
    surface = nullptr;
    DropTexture(false);
    return stretched;
}

}  // namespace engine
