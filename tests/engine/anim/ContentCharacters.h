/*
 * Loads an SVG sheet, its atlas and the skeleton files beside them into one bundle of ready
 * objects. The sheet is rasterised and registered as a texture first, then the atlas is parsed,
 * then the directory is walked for skeletons. Each skeleton found gets a resolver that shares the
 * atlas, so the atlas has to exist before the walk begins.
 */
#pragma once
// Reads the characters of content/spine straight from their sources (SVG sheet, atlas, skeletons), the way
// the packer and the bundles would hand them over, for tests and the render tool.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine::animtest {

struct ContentCharacters {
    std::shared_ptr<Texture> texture;
    std::shared_ptr<SpriteAtlas> atlas;
    std::map<std::string, std::shared_ptr<SkeletonData>> skeletons;  // by asset name

    // Empty with *error on failure.
    static ContentCharacters Load(const std::filesystem::path& content, std::string* error)
    {
        namespace fs = std::filesystem;
        ContentCharacters out;
        const fs::path dir = content / "spine";
        // A file that cannot be opened gives an empty string here, not an exception, so the parser
        // is left to judge it.
        auto read = [](const fs::path& p) {
            std::ifstream in(p, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            return ss.str();
        };
        SDL_RWops* rw = SDL_RWFromFile((dir / "characters_sheet.svg").string().c_str(), "rb");
        SDL_Surface* surface = rw ? IMG_LoadSVG_RW(rw) : nullptr;
        // IMG_LoadSVG_RW leaves the stream open, so it is closed by hand whether or not a surface
        // came back.
        if (rw) SDL_RWclose(rw);
        if (!surface) {
            *error = "cannot rasterise " + (dir / "characters_sheet.svg").string() + ": " + IMG_GetError();
            return {};
        }
        out.texture = std::make_shared<Texture>("spine", "characters_sheet", surface);
        TextureRegistry::Add(out.texture);
        try {
            out.atlas = SpriteAtlas::Parse(read(dir / "characters.atlas.json"), "spine", "characters");
            for (auto& entry : fs::directory_iterator(dir)) {
                const std::string file = entry.path().filename().string();
                const std::string suffix = ".skeleton.json";
                // The size test comes first so that the unsigned subtraction cannot wrap.
                // "king_SkeletonData.skeleton.json" has 31 characters and the suffix 14, which
                // leaves the 17 of "king_SkeletonData" as the key.
                if (file.size() <= suffix.size() ||
                    file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
                    continue;
                const std::string name = file.substr(0, file.size() - suffix.size());
                auto data = SkeletonData::ParseText(read(entry.path()), "spine", name);
                auto atlas = out.atlas;
                // The resolver holds its own shared pointer, so the atlas lives as long as the
                // skeleton data that asks it for sprites.
                data->SetSpriteResolver([atlas](const std::string& ref) -> std::shared_ptr<Sprite> {
                    const std::string prefix = "spine:characters/";
                    if (ref.rfind(prefix, 0) != 0) return nullptr;
                    return atlas->GetSprite(ref.substr(prefix.size()));
                });
                out.skeletons[name] = data;
            }
        } catch (const std::exception& e) {
            *error = e.what();
            // The half-filled bundle is dropped, so a caller can tell failure by the null atlas.
            return {};
        }
        return out;
    }
};

}  // namespace engine::animtest
