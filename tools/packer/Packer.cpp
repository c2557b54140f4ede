/*
 * Turns a content folder into asset bundles. A load pass reads the manifest, orders the bundles so
 * that dependencies come first, reads and converts their files, rewrites the atlases, parses the
 * templates and then runs the added validators and the checks shared with the game's loader.
 * Findings gather in one Diagnostics list, and many steps carry on after an error so that one run
 * can report several; writing begins only when that list is empty. Validators sit in a
 * process-wide list and must be added before packing starts.
 */
#include "tools/packer/Packer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/ContentCheck.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectTemplate.h"
#include "tools/packer/Pictures.h"

namespace packer {
namespace {

using engine::AssetType;
using Json = nlohmann::json;

// A function-local static is built on first use, so adding a validator during static
// initialisation does not depend on the order of source files. Entries stay from one Pack to the
// next until ClearValidators. Run iterates over this vector, so a validator must not add or clear
// validators itself: growing the vector would invalidate the iteration.
std::vector<std::pair<AssetType, Validator>>& TheValidators()
{
    static std::vector<std::pair<AssetType, Validator>> validators;
    return validators;
}

// Returns false when the file cannot be opened, and `out` then keeps what it held. An empty file
// is a success with an empty `out`. Binary mode leaves line ends alone, so offsets in later JSON
// errors match the bytes on disk.
bool ReadFile(const fs::path& file, engine::Bytes& out)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    out.resize(text.size());
    std::memcpy(out.data(), text.data(), text.size());
    return true;
}

// The view borrows the bytes and owns nothing; it is valid only until the vector is changed or
// destroyed.
std::string_view AsText(const engine::Bytes& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

engine::Bytes ToBytes(const std::string& text)
{
    engine::Bytes bytes(text.size());
    std::memcpy(bytes.data(), text.data(), text.size());
    return bytes;
}

// The size test has to come first: for a text shorter than the suffix the subtraction would wrap
// round to a huge position and compare would throw.
bool EndsWith(const std::string& text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// "line L, column C" of a byte offset, for JSON syntax errors.
std::string LineAndColumn(std::string_view text, std::size_t offset)
{
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Parses JSON or reports where it breaks.
std::optional<Json> ParseJson(const engine::Bytes& bytes, const std::string& shown, Diagnostics& out)
{
    std::string_view text = AsText(bytes);
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // nlohmann's text repeats its own position prefix; keep the reason.
        if (auto colon = what.find("syntax error"); colon != std::string::npos) what = what.substr(colon);
        // The exception counts bytes from 1 while LineAndColumn takes an offset from 0, hence the
        // minus one. A count of 0 is kept as it is, since the unsigned subtraction would wrap.
        out.Error(shown, LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0), "not valid JSON: " + what);
        return std::nullopt;
    }
}

// The name serves as a folder under the content and as a file name in the output, so it may hold
// no slash and may not begin with a dot: "tex-ui" passes, "Prefab" and ".git" do not. The casts
// are needed because islower and isdigit are undefined for negative char values.
bool IsLowerBundleName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") return false;
    if (!(std::islower(static_cast<unsigned char>(name[0])) || std::isdigit(static_cast<unsigned char>(name[0]))))
        return false;
    for (char c : name)
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' ||
              c == '_' || c == '.'))
            return false;
    return true;
}

// How a source file becomes an asset: the file-name suffix decides the type.
struct Kind {
    // Compared with the end of the file name, then cut off to give the asset's name:
    // "MainUI.template.json" becomes "MainUI".
    std::string_view suffix;
    AssetType type;
    std::string_view packedSuffix;  // the suffix of the entry in the bundle
};

// The first match wins, so the double suffixes must stand before ".json". With ".json" first,
// "UIAtlas.atlas.json" would be packed as a Text asset named "UIAtlas.atlas".
constexpr Kind kKinds[] = {
    {".template.json", AssetType::Template, ".template.json"},
    {".atlas.json", AssetType::SpriteAtlas, ".atlas.json"},
    {".mesh.json", AssetType::Mesh, ".mesh.json"},
    {".skeleton.json", AssetType::SkeletonData, ".skeleton.json"},
    {".font.json", AssetType::Font, ".ttf"},  // a marker naming a system font, copied in
    {".json", AssetType::Text, ".json"},
    {".txt", AssetType::Text, ".txt"},
    {".png", AssetType::Texture, ".png"},
    {".svg", AssetType::Texture, ".pixels"},  // rasterised, packed (engine/render/PixelPayload.h)
    {".wav", AssetType::AudioClip, ".wav"},
    {".ogg", AssetType::AudioClip, ".ogg"},
    {".ttf", AssetType::Font, ".ttf"},
    {".otf", AssetType::Font, ".otf"},
};

// A file name that is nothing but a suffix does not match, so an asset's name is never empty. The
// pointer leads into the constant table and stays valid; null means that the kind is unknown.
const Kind* KindOf(const std::string& fileName)
{
    for (const Kind& kind : kKinds)
        if (EndsWith(fileName, kind.suffix) && fileName.size() > kind.suffix.size()) return &kind;
    return nullptr;
}

// Used for folders as well as files: a folder whose name starts with a dot is neither checked
// against the manifest nor searched for assets.
bool IsIgnored(const std::string& fileName)
{
    return fileName.empty() || fileName[0] == '.' || EndsWith(fileName, ".md");
}

// The sources as the shared content checks see them.
class SourceView : public engine::ContentView {
public:
    // Keeps a reference, so the content must outlive the view, and the pointers that Document
    // returns lead straight into it.
    explicit SourceView(const Content& content) : content_(content) {}

    std::optional<AssetType> TypeOf(const std::string& bundle, const std::string& name) const override
    {
        const SourceAsset* asset = content_.FindAsset(bundle, name);
        if (!asset) return std::nullopt;
        return asset->type;
    }
    // An atlas that passed CheckAtlas is stored in its packed form, an object keyed by sprite
    // name, and one lookup answers. The list branch reads the authored form, where an entry is a
    // plain name or an object with a name. An atlas that is absent or has no sprites gives false.
    bool AtlasHasSprite(const std::string& bundle, const std::string& atlas, const std::string& sprite) const override
    {
        const SourceAsset* asset = content_.FindAsset(bundle, atlas);
        if (!asset || !asset->json || !asset->json->is_object() || !asset->json->contains("sprites")) return false;
        const Json& sprites = (*asset->json)["sprites"];
        if (sprites.is_object()) return sprites.contains(sprite);
        if (sprites.is_array())
            for (const Json& s : sprites)
                if ((s.is_string() && s.get<std::string>() == sprite) ||
                    (s.is_object() && s.value("name", std::string()) == sprite))
                    return true;
        return false;
    }
    bool KnowsDependencies() const override { return true; }
    std::vector<std::string> DependenciesOf(const std::string& bundle) const override
    {
        // Collects indirect dependencies too, each once: if prefab needs tex-ui and tex-ui needs
        // base, prefab gives tex-ui, base. A name is recorded before its own dependencies are
        // followed, so shared ones are not walked again and the recursion ends. The bundle asked
        // about is not in the list, because ReadManifest has refused cycles.
        std::vector<std::string> all;
        std::function<void(const std::string&)> add = [&](const std::string& name) {
            const SourceBundle* b = content_.FindBundle(name);
            if (!b) return;
            for (const std::string& dep : b->dependencies)
                if (std::find(all.begin(), all.end(), dep) == all.end()) {
                    all.push_back(dep);
                    add(dep);
                }
        };
        add(bundle);
        return all;
    }
    const Json* Document(const std::string& bundle, const std::string& name) const override
    {
        const SourceAsset* asset = content_.FindAsset(bundle, name);
        // Null stands both for an asset that does not exist and for one that has no JSON, such as
        // a picture.
        return asset && asset->json ? &*asset->json : nullptr;
    }

private:
    const Content& content_;
};

// Carries out one load. It fills the caller's Content and reports into the caller's Diagnostics,
// and both must outlive it.
class Loader {
public:
    Loader(const PackOptions& options, Content& content, Diagnostics& out)
        : options_(options), content_(content), out_(out)
    {
    }

    // The order of the steps matters: each relies on what the earlier ones have filled in or
    // refused.
    void Run()
    {
        content_.root = options_.content;
        content_.bundles.clear();
        // Without a valid manifest there is no list of bundles to check the folders against, so
        // nothing else is tried.
        if (!ReadManifest()) return;
        CheckFolders();
        for (SourceBundle& bundle : content_.bundles) ReadBundle(bundle);
        // A second pass, because an atlas needs the sizes of its bundle's textures, and a texture
        // may sort after the atlas that uses it.
        for (SourceBundle& bundle : content_.bundles)
            for (SourceAsset& asset : bundle.assets)
                if (asset.type == AssetType::SpriteAtlas && asset.json) CheckAtlas(bundle, asset);
        // A file refused so far is absent from the content, and template checks would report each
        // reference to it as a further mistake. They wait until everything they can refer to has
        // been read.
        if (!out_.Empty()) return;
        for (const SourceBundle& bundle : content_.bundles)
            for (const SourceAsset& asset : bundle.assets)
                if (asset.type == AssetType::Template && asset.json) CheckTemplate(asset);
        // Validators run in content order, and for one asset in the order they were added. They
        // also see a template that CheckTemplate has just refused, because its JSON was sound even
        // if its objects were not.
        for (const SourceBundle& bundle : content_.bundles)
            for (const SourceAsset& asset : bundle.assets)
                for (const auto& [type, validator] : TheValidators())
                    if (type == asset.type) validator(asset, content_, out_);
        // Last, so that it can leave out places the validators have already reported.
        CheckAsTheLoaderDoes();
    }

private:
    // Joins the content folder as the user gave it, so the path in a message can be opened from
    // where the packer was run.
    std::string Shown(const fs::path& relative) const { return (options_.content / relative).string(); }

    // Works in three stages: the shape of each entry, then whether each dependency exists, then
    // the order of the bundles. Each stage ends the function if it found errors, because the next
    // one depends on its result.
    bool ReadManifest()
    {
        const std::string shown = Shown("manifest.json");
        engine::Bytes bytes;
        if (!ReadFile(options_.content / "manifest.json", bytes)) {
            out_.Error(shown, "", "cannot read the file (is --content the content folder?)");
            return false;
        }
        auto doc = ParseJson(bytes, shown, out_);
        if (!doc) return false;
        if (!doc->is_object() || !doc->contains("bundles") || !(*doc)["bundles"].is_array()) {
            out_.Error(shown, "/bundles", "expected a list of bundles");
            return false;
        }
        // Bundles stay in listed order until the sort, so an index here is also the index in a
        // "/bundles/N" place.
        std::vector<SourceBundle> authored;
        std::map<std::string, std::size_t> byName;
        const Json& list = (*doc)["bundles"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = "/bundles/" + std::to_string(i);
            const Json& item = list[i];
            if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
                out_.Error(shown, where + "/name", "expected the bundle's name");
                continue;
            }
            SourceBundle bundle;
            bundle.name = item["name"].get<std::string>();
            if (!IsLowerBundleName(bundle.name)) {
                out_.Error(shown, where + "/name",
                           "\"" + bundle.name + "\" is not a bundle name (lower-case letters, digits, '-', '_', '.')");
                continue;
            }
            if (bundle.name == "assetbundle") {
                out_.Error(shown, where + "/name", "\"assetbundle\" is the manifest bundle's key and is reserved");
                continue;
            }
            // Tested before the name is entered below, so the first bundle of that name keeps its
            // index and the later one is reported.
            if (byName.count(bundle.name)) {
                out_.Error(shown, where + "/name", "bundle \"" + bundle.name + "\" is listed twice");
                continue;
            }
            if (item.contains("dependencies")) {
                const Json& deps = item["dependencies"];
                if (!deps.is_array()) {
                    out_.Error(shown, where + "/dependencies", "expected a list of bundle names");
                } else {
                    for (std::size_t d = 0; d < deps.size(); ++d) {
                        const std::string dwhere = where + "/dependencies/" + std::to_string(d);
                        if (!deps[d].is_string()) {
                            out_.Error(shown, dwhere, "expected a bundle name");
                            continue;
                        }
                        std::string dep = deps[d].get<std::string>();
                        if (std::find(bundle.dependencies.begin(), bundle.dependencies.end(), dep) !=
                            bundle.dependencies.end()) {
                            out_.Error(shown, dwhere, "dependency \"" + dep + "\" is listed twice");
                            continue;
                        }
                        bundle.dependencies.push_back(std::move(dep));
                    }
                }
            }
            // Optional; an entry without it keeps the default of SourceBundle. Pack hands the
            // value to the bundle's writer.
            if (item.contains("scenes")) {
                if (!item["scenes"].is_boolean())
                    out_.Error(shown, where + "/scenes", "expected true or false");
                else
                    bundle.scenes = item["scenes"].get<bool>();
            }
            // The name is read here because the move on the next line takes it away; the size
            // before the push is the index the bundle is about to get.
            byName[bundle.name] = authored.size();
            authored.push_back(std::move(bundle));
        }
        // Entries with mistakes were skipped, so `authored` may be shorter than the list and its
        // indexes may no longer fit. Stopping here keeps the places reported below right.
        if (!out_.Empty()) return false;

        for (std::size_t i = 0; i < authored.size(); ++i)
            for (std::size_t d = 0; d < authored[i].dependencies.size(); ++d) {
                const std::string& dep = authored[i].dependencies[d];
                const std::string where = "/bundles/" + std::to_string(i) + "/dependencies/" + std::to_string(d);
                // A bundle naming itself is reported at the exact dependency and never reaches the
                // cycle search.
                if (dep == authored[i].name)
                    out_.Error(shown, where, "bundle \"" + dep + "\" depends on itself");
                else if (!byName.count(dep))
                    out_.Error(shown, where,
                               "bundle \"" + authored[i].name + "\" depends on \"" + dep + "\", which is not listed");
            }
        // The search below looks names up with byName[dep], which would quietly add an unknown
        // name with index 0. After this return each dependency is known to be listed.
        if (!out_.Empty()) return false;

        // Depth-first, dependencies in listed order: the output order puts each bundle after its dependencies,
        // and the first cycle found is reported with its path.
        std::vector<int> state(authored.size(), 0);  // 0 new, 1 on the path, 2 done
        std::vector<std::string> path;
        std::vector<std::size_t> order;
        bool cycle = false;
        // A bundle joins `order` only when all its dependencies are in it: prefab needing tex-ui
        // needing base gives base, tex-ui, prefab. State 2 keeps a bundle shared by several others
        // from being added again.
        std::function<void(std::size_t)> visit = [&](std::size_t i) {
            if (cycle || state[i] == 2) return;
            state[i] = 1;
            path.push_back(authored[i].name);
            for (const std::string& dep : authored[i].dependencies) {
                std::size_t j = byName[dep];
                // State 1 means that the dependency is still on the path, so the path has come
                // back to itself. Only the part from that bundle on is printed: with prefab,
                // tex-ui, base on the path and base needing tex-ui, the text is "tex-ui -> base ->
                // tex-ui", without prefab.
                if (state[j] == 1) {
                    std::string text;
                    auto from = std::find(path.begin(), path.end(), dep);
                    for (auto it = from; it != path.end(); ++it) text += *it + " -> ";
                    out_.Error(shown, "/bundles/" + std::to_string(byName[*from]) + "/dependencies",
                               "dependency cycle: " + text + dep);
                    cycle = true;
                    return;
                }
                visit(j);
                if (cycle) return;
            }
            // Reached only without a cycle, so `path` again holds just the bundles still being
            // visited.
            path.pop_back();
            state[i] = 2;
            order.push_back(i);
        };
        // Starts from each bundle in turn, because one that nothing depends on would not be
        // reached from another.
        for (std::size_t i = 0; i < authored.size() && !cycle; ++i) visit(i);
        if (cycle) return false;
        // From here on the bundles stand in dependency order, which is also the order in which
        // Pack writes them and lists them in the manifest bundle.
        for (std::size_t i : order) content_.bundles.push_back(std::move(authored[i]));
        return true;
    }

    // Compares the manifest and the folders in both directions. It goes on after an error, so that
    // all mismatches show in one run.
    void CheckFolders()
    {
        std::set<std::string> listed;
        for (const SourceBundle& bundle : content_.bundles) {
            listed.insert(bundle.name);
            std::error_code ec;
            if (!fs::is_directory(options_.content / bundle.name, ec))
                out_.Error(Shown("manifest.json"), "",
                           "bundle \"" + bundle.name + "\" has no folder " + Shown(bundle.name));
        }
        std::error_code ec;
        for (const auto& item : fs::directory_iterator(options_.content, ec)) {
            std::string name = item.path().filename().string();
            // Only folders are compared; loose files beside manifest.json are passed over.
            if (!item.is_directory() || IsIgnored(name)) continue;
            if (!listed.count(name))
                out_.Error(Shown(name), "", "folder \"" + name + "\" is not a bundle listed in manifest.json");
        }
    }

    void ReadBundle(SourceBundle& bundle)
    {
        const fs::path folder = options_.content / bundle.name;
        std::error_code ec;
        // CheckFolders has already reported the absent folder, so this stays silent.
        if (!fs::is_directory(folder, ec)) return;
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (IsIgnored(name)) {
                // Skipping the folder's own entry is not enough: the iterator would still go into
                // it and find files with ordinary names.
                if (it->is_directory()) it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file()) files.push_back(it->path().lexically_relative(options_.content));
        }
        // The loop stops at the first listing error, so `files` may be incomplete; the error
        // recorded here makes sure that such a bundle is not written.
        if (ec) out_.Error(Shown(bundle.name), "", "cannot list the folder: " + ec.message());
        // The system lists folders in no fixed order. Sorting makes the order of errors
        // repeatable, and also which of two files with the same name counts as the duplicate.
        std::sort(files.begin(), files.end());

        std::map<std::string, std::string> seen;  // name -> file
        for (const fs::path& relative : files) {
            const std::string shown = Shown(relative);
            const std::string fileName = relative.filename().string();
            const Kind* kind = KindOf(fileName);
            if (!kind) {
                out_.Error(shown, "", "unknown kind of file (see content/README.md, \"Bundles\")");
                continue;
            }
            SourceAsset asset;
            asset.bundle = bundle.name;
            // The name leaves out subfolders, so all the files of a bundle share one set of names:
            // "tex-ui/card0.svg" and "tex-ui/more/card0.txt" are both "card0" and clash, although
            // their types differ.
            asset.name = fileName.substr(0, fileName.size() - kind->suffix.size());
            asset.type = kind->type;
            asset.file = options_.content / relative;
            asset.shownFile = shown;
            fs::path inBundle = relative.lexically_relative(bundle.name);
            // The entry, unlike the name, keeps the subfolder and takes the packed suffix:
            // "tex-ui/more/note.txt" gives "assets/more/note.txt", and "tex-ui/card0.svg" gives
            // "assets/card0.pixels". generic_string writes '/' on every platform, so entries do
            // not vary.
            std::string stem = inBundle.generic_string();
            stem.resize(stem.size() - kind->suffix.size());
            asset.entry = "assets/" + stem + std::string(kind->packedSuffix);
            // emplace leaves an existing entry alone, so `it->second` is the file that took the
            // name first.
            if (auto [it, fresh] = seen.emplace(asset.name, shown); !fresh) {
                out_.Error(shown, "",
                           "asset name \"" + asset.name + "\" is already used in bundle \"" + bundle.name + "\" by " +
                               it->second);
                continue;
            }
            if (!ReadFile(asset.file, asset.bytes)) {
                out_.Error(shown, "", "cannot read the file");
                continue;
            }
            // Prepare reports its own errors; a refused file is simply left out here.
            if (Prepare(asset, *kind)) bundle.assets.push_back(std::move(asset));
        }
        // Names are unique within the bundle, so this order is complete, and the writer is given
        // the same sequence for the same content.
        std::sort(bundle.assets.begin(), bundle.assets.end(),
                  [](const SourceAsset& a, const SourceAsset& b) { return a.name < b.name; });
    }

    // Checks and converts one file's payload.
    bool Prepare(SourceAsset& asset, const Kind& kind)
    {
        const std::string& shown = asset.shownFile;
        std::string why;
        // Fonts are stored: inflating them was the longest step of their bundle's load, on the start-up's path.
        if (kind.type == AssetType::Font) asset.compress = false;
        // Must come before the JSON handling at the end: the marker is JSON, but the asset turns
        // into font bytes and keeps no document.
        if (kind.suffix == ".font.json") return PrepareFontMarker(asset);
        if (kind.suffix == ".svg") {
            Picture picture;
            // The rasterised pixels replace the SVG source in the asset. Width and height are kept
            // because CheckAtlas measures sprite rectangles against them.
            if (!RasteriseSvg(asset.bytes, picture, why)) {
                out_.Error(shown, "", why);
                return false;
            }
            asset.bytes = std::move(picture.bytes);
            asset.width = picture.width;
            asset.height = picture.height;
            asset.compress = false;
            return true;
        }
        if (kind.suffix == ".png") {
            // The PNG bytes are packed as they are and only measured. PNG data is compressed
            // already, so a second pass would gain little.
            if (!MeasurePng(asset.bytes, asset.width, asset.height, why)) {
                out_.Error(shown, "", why);
                return false;
            }
            asset.compress = false;
            return true;
        }
        if (kind.suffix == ".wav") {
            std::string_view text = AsText(asset.bytes);
            // A WAV file starts with "RIFF", four bytes of size and "WAVE", 12 bytes in all. The
            // length is tested first because substr(8, 4) throws on a text shorter than 8 bytes,
            // such as a file holding just "RIFF".
            if (text.size() < 12 || text.substr(0, 4) != "RIFF" || text.substr(8, 4) != "WAVE") {
                out_.Error(shown, "", "not a WAV file (no RIFF/WAVE header)");
                return false;
            }
            return true;
        }
        if (kind.suffix == ".ogg") {
            // substr from 0 never throws, so a short or empty file just fails the comparison. Ogg
            // audio is compressed already and is stored as it is.
            if (AsText(asset.bytes).substr(0, 4) != "OggS") {
                out_.Error(shown, "", "not an OGG file (no OggS header)");
                return false;
            }
            asset.compress = false;
            return true;
        }
        if (kind.suffix == ".ttf" || kind.suffix == ".otf") return CheckFont(asset.bytes, shown);
        // Plain text has nothing to check, and returning here keeps it away from the JSON parser.
        if (kind.suffix == ".txt") return true;
        // The JSON kinds.
        asset.json = ParseJson(asset.bytes, shown, out_);
        if (!asset.json) return false;
        // Templates are packed compact: a farm's is two thirds indentation, read and skipped at every start.
        if (asset.type == AssetType::Template) asset.bytes = ToBytes(asset.json->dump());
        // Other JSON keeps the bytes its author wrote, spacing included; an atlas has them
        // replaced later by CheckAtlas.
        return true;
    }

    bool CheckFont(const engine::Bytes& bytes, const std::string& shown)
    {
        std::string_view head = AsText(bytes).substr(0, 4);
        // The explicit length is needed because this signature begins with a zero byte, at which a
        // plain literal would end. A file of fewer than four bytes matches none of the three.
        if (head != std::string_view("\0\1\0\0", 4) && head != "OTTO" && head != "true") {
            out_.Error(shown, "", "not a TrueType or OpenType font");
            return false;
        }
        return true;
    }

    // {"system": "DejaVuSans"}: the font file of that name from the system font folder.
    bool PrepareFontMarker(SourceAsset& asset)
    {
        const std::string& shown = asset.shownFile;
        // The document stays local, so `asset.json` remains empty and later steps do not take the
        // font for a JSON asset.
        auto doc = ParseJson(asset.bytes, shown, out_);
        if (!doc) return false;
        if (!doc->is_object() || !doc->contains("system") || !(*doc)["system"].is_string()) {
            out_.Error(shown, "/system", "expected the name of a system font, such as \"DejaVuSans\"");
            return false;
        }
        std::string font = (*doc)["system"].get<std::string>();
        // Without '/' or '.', the name can only mean a file directly inside the font folder. The
        // empty name is tested separately, because all_of is true for an empty range.
        bool plain = !font.empty() && std::all_of(font.begin(), font.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
        });
        if (!plain) {
            out_.Error(shown, "/system", "\"" + font + "\" is not a font name (letters, digits and '-')");
            return false;
        }
        fs::path file = options_.fontDir / (font + ".ttf");
        // Overwrites the marker's own bytes; from here on the asset holds the font itself.
        if (!ReadFile(file, asset.bytes)) {
            out_.Error(shown, "/system", "no font file " + file.string());
            return false;
        }
        // The message names both the marker and the font file, since the marker may be right and
        // the font behind it wrong.
        return CheckFont(asset.bytes, shown + " (" + file.string() + ")");
    }

    // An atlas cuts sprites out of the textures of its own bundle. Sprites come as a list (a plain name is a
    // whole texture of that name) or as an object keyed by sprite name:
    //   {"pixelsPerUnit": 100, "texture": "seats", "sprites": ["card0", {"name": "seat-1-1", "rect": [0, 0, 64, 64],
    //    "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "pixelsPerUnit": 100}]}
    // The packed document is {"pixelsPerUnit": p, "sprites": {name: {every field filled in}}}.
    void CheckAtlas(const SourceBundle& bundle, SourceAsset& atlas)
    {
        const std::string& shown = atlas.shownFile;
        const Json& doc = *atlas.json;
        // Errors from other files may already be in the list, so this atlas is judged by whether
        // the count grows during its own check.
        std::size_t before = out_.Errors().size();
        if (!doc.is_object() || !doc.contains("sprites") ||
            !(doc["sprites"].is_array() || doc["sprites"].is_object())) {
            out_.Error(shown, "/sprites", "expected a list or an object of sprites");
            return;
        }
        // A misspelt field is reported instead of being ignored, and the check goes on to find
        // further mistakes.
        for (const auto& [key, value] : doc.items())
            if (key != "sprites" && key != "pixelsPerUnit" && key != "texture")
                out_.Error(shown, "/" + key, "unknown atlas field \"" + key + "\"");
        double ppu = 100;
        if (doc.contains("pixelsPerUnit")) {
            if (!doc["pixelsPerUnit"].is_number() || doc["pixelsPerUnit"].get<double>() <= 0)
                out_.Error(shown, "/pixelsPerUnit", "expected a number above 0");
            else
                ppu = doc["pixelsPerUnit"].get<double>();
        }
        std::string defaultTexture;
        if (doc.contains("texture")) {
            if (!doc["texture"].is_string())
                out_.Error(shown, "/texture", "expected a texture name");
            else
                defaultTexture = doc["texture"].get<std::string>();
        }
        // Returns the numbers, or an empty list after reporting the mistake. Empty can stand for
        // failure because the callers ask for 2 or 4 numbers, never 0. With `integers`, a value
        // written as 1.0 is refused too.
        auto numbers = [&](const Json& value, std::size_t count, const std::string& where, bool integers) {
            std::vector<double> result;
            if (!value.is_array() || value.size() != count) {
                out_.Error(shown, where, "expected a list of " + std::to_string(count) + " numbers");
                return result;
            }
            for (const Json& n : value) {
                if (!n.is_number() || (integers && !n.is_number_integer())) {
                    out_.Error(shown, where, integers ? "expected whole numbers" : "expected numbers");
                    return std::vector<double>{};
                }
                result.push_back(n.get<double>());
            }
            return result;
        };
        // (place in the file, sprite) in the order written.
        std::vector<std::pair<std::string, Json>> items;
        // Both authored forms become one list of place and object, so the loop below has a single
        // shape to handle. The plain name "card0" at index 0 becomes {"name": "card0"} at
        // /sprites/0.
        const Json& list = doc["sprites"];
        if (list.is_array()) {
            for (std::size_t i = 0; i < list.size(); ++i)
                items.emplace_back("/sprites/" + std::to_string(i),
                                   list[i].is_string() ? Json{{"name", list[i]}} : list[i]);
        } else {
            for (const auto& [key, value] : list.items()) {
                // The key takes the place of any "name" inside the object. A value that is not an
                // object stays as it is and is refused below.
                Json item = value;
                if (item.is_object()) item["name"] = key;
                items.emplace_back("/sprites/" + key, std::move(item));
            }
        }
        // An explicit object, so an atlas without sprites is packed with {} and not null. Its keys
        // come out in sorted order, whatever order the author used.
        Json sprites = Json::object();
        for (auto& [where, item] : items) {
            if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
                item["name"].get<std::string>().empty()) {
                out_.Error(shown, where + "/name", "expected the sprite's name");
                continue;
            }
            const std::string name = item["name"].get<std::string>();
            if (sprites.contains(name)) {
                out_.Error(shown, where + "/name", "sprite \"" + name + "\" is listed twice");
                continue;
            }
            // The sprite's own "texture" goes first, then the atlas's, and last a texture with the
            // sprite's own name.
            std::string textureName = defaultTexture.empty() ? name : defaultTexture;
            if (item.contains("texture")) {
                if (!item["texture"].is_string()) {
                    out_.Error(shown, where + "/texture", "expected a texture name");
                    continue;
                }
                textureName = item["texture"].get<std::string>();
            }
            // Searches this bundle alone: a texture in a dependency does not count. Asset names
            // are unique in a bundle, so at most one matches, and it may still be of another type.
            const SourceAsset* texture = nullptr;
            for (const SourceAsset& a : bundle.assets)
                if (a.name == textureName) texture = &a;
            if (!texture || texture->type != AssetType::Texture) {
                // The place is the field that led to the texture: /texture if the sprite has one,
                // otherwise /name.
                out_.Error(shown, where + (item.contains("texture") ? "/texture" : "/name"),
                           "sprite \"" + name + "\": no texture \"" + textureName + "\" in bundle \"" + bundle.name +
                               "\" (a .png or .svg file of that name)");
                continue;
            }
            // Without a "rect" the sprite is the whole texture, as measured when the file was
            // read.
            std::vector<double> rect{0, 0, double(texture->width), double(texture->height)};
            if (item.contains("rect")) {
                rect = numbers(item["rect"], 4, where + "/rect", true);
                if (rect.empty()) continue;
                // The far edge may touch the border of the texture: in one of 64 x 32, [32, 0, 32,
                // 32] ends at 64 and passes, while a start at 33 would end at 65 and fail. An
                // empty rectangle is refused.
                if (rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0 || rect[0] + rect[2] > texture->width ||
                    rect[1] + rect[3] > texture->height) {
                    out_.Error(shown, where + "/rect",
                               "the rectangle lies outside texture \"" + textureName + "\" (" +
                                   std::to_string(texture->width) + " x " + std::to_string(texture->height) + ")");
                    continue;
                }
            }
            std::vector<double> pivot{0.5, 0.5};
            if (item.contains("pivot")) {
                pivot = numbers(item["pivot"], 2, where + "/pivot", false);
                if (pivot.empty()) continue;
            }
            std::vector<double> border{0, 0, 0, 0};
            if (item.contains("border")) {
                border = numbers(item["border"], 4, where + "/border", true);
                if (border.empty()) continue;
                if (std::any_of(border.begin(), border.end(), [](double b) { return b < 0; })) {
                    out_.Error(shown, where + "/border", "borders may not be negative");
                    continue;
                }
            }
            // The sprite's own value replaces the atlas's, which itself falls back to 100.
            double spritePpu = ppu;
            if (item.contains("pixelsPerUnit")) {
                if (!item["pixelsPerUnit"].is_number() || item["pixelsPerUnit"].get<double>() <= 0) {
                    out_.Error(shown, where + "/pixelsPerUnit", "expected a number above 0");
                    continue;
                }
                spritePpu = item["pixelsPerUnit"].get<double>();
            }
            // Reported without dropping the sprite; the added error is enough to stop the rewrite
            // below.
            for (const auto& [key, value] : item.items())
                if (key != "name" && key != "texture" && key != "rect" && key != "pivot" && key != "border" &&
                    key != "pixelsPerUnit")
                    out_.Error(shown, where + "/" + key, "unknown sprite field \"" + key + "\"");
            // The numbers were held as doubles for the range checks; converting them back writes
            // 64 and not 64.0.
            auto whole = [](const std::vector<double>& v) {
                Json a = Json::array();
                for (double x : v) a.push_back(static_cast<int>(x));
                return a;
            };
            sprites[name] = {{"texture", textureName},
                             {"rect", whole(rect)},
                             {"pivot", pivot},
                             {"border", whole(border)},
                             {"pixelsPerUnit", spritePpu}};
        }
        // After an error the atlas keeps its authored form. Otherwise the document and the bytes
        // are replaced together, so the later sprite lookups see just what is packed.
        if (out_.Errors().size() != before) return;
        Json packed = {{"pixelsPerUnit", ppu}, {"sprites", sprites}};
        atlas.json = packed;
        atlas.bytes = ToBytes(packed.dump(1) + "\n");
    }

    // Against the component registry of this process: unknown components and fields, bad values, references to
    // missing objects; then the asset references and the game's rules, as the loader checks them.
    void CheckTemplate(const SourceAsset& asset)
    {
        // Parse throws at its first mistake, so a template yields at most one error here. The
        // exception comes before anything is added to parsed_, so a refused template gets no
        // loader checks. The stored pointers hold because neither the bundles nor their assets are
        // added to or moved after this point.
        try {
            parsed_.emplace_back(&asset,
                                 engine::ObjectTemplate::Parse(*asset.json, asset.bundle + ":" + asset.name, nullptr));
        } catch (const std::exception& e) {
            std::string message = e.what();
            // The marker " (at " is 5 characters long, and the closing bracket makes 6. For "bad
            // value (at /transform/x)" it is found at 9 in a text of 27, so the place is the 27 -
            // 9 - 6 = 12 characters from 14 on, "/transform/x", and the message is cut to "bad
            // value".
            std::string where;
            // "source: message (at /pointer)" -> the pointer as the place, the message alone.
            if (auto at = message.rfind(" (at "); at != std::string::npos && message.back() == ')') {
                where = message.substr(at + 5, message.size() - at - 6);
                message.resize(at);
            }
            const std::string prefix = asset.bundle + ":" + asset.name + ": ";
            // The source name is dropped from the front, because the error already carries the
            // file.
            if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
            if (message.find("unknown component") != std::string::npos)
                message += " (the packer knows the components registered in tools/packer/main.cpp)";
            out_.Error(asset.shownFile, where, message);
        }
    }

    // The checks the bundle loader runs too: asset references within the bundle and its dependencies, and the
    // game's content rules. A place some other check has reported already is not reported twice.
    void CheckAsTheLoaderDoes()
    {
        // Keyed by file and place, not by message: the shared checks may word the same mistake
        // differently from the validator that found it first.
        std::set<std::pair<std::string, std::string>> reported;
        for (const Diagnostic& d : out_.Errors()) reported.emplace(d.file, d.where);
        // Made after the atlases were rewritten, so sprite references are checked against the
        // packed sprites.
        const SourceView view(content_);
        auto report = [&](const SourceAsset& asset, const engine::ContentProblems& problems) {
            for (const auto& problem : problems)
                if (!reported.count({asset.shownFile, problem.where}))
                    out_.Error(asset.shownFile, problem.where, problem.message);
        };
        // Reference checks use the parsed objects, while the game's rules read the JSON itself;
        // both report through the same filter.
        for (const auto& [asset, parsed] : parsed_) {
            report(*asset, engine::CheckTemplateReferences(asset->bundle, *parsed, view));
            report(*asset, engine::ContentRules::CheckTemplate(asset->name, *asset->json, view));
        }
    }

    const PackOptions& options_;
    Content& content_;
    Diagnostics& out_;
    std::vector<std::pair<const SourceAsset*, std::shared_ptr<engine::ObjectTemplate>>> parsed_;  // in content order
};

}  // namespace

// Gives "file: place: message", or "file: message" when there is no place, as for a picture that
// cannot be read.
std::string Diagnostic::Text() const
{
    std::string text = file;
    if (!where.empty()) text += ": " + where;
    return text + ": " + message;
}

void Diagnostics::Error(std::string file, std::string where, std::string message)
{
    errors_.push_back(Diagnostic{std::move(file), std::move(where), std::move(message)});
}

// The pointer leads into the `bundles` vector and is valid only while that vector is not changed;
// null means that the name is not listed.
const SourceBundle* Content::FindBundle(const std::string& name) const
{
    for (const SourceBundle& bundle : bundles)
        if (bundle.name == name) return &bundle;
    return nullptr;
}

// Null covers both an unknown bundle and an unknown asset. The type is not compared, so a caller
// that needs a texture has to test for it.
const SourceAsset* Content::FindAsset(const std::string& bundle, const std::string& name) const
{
    const SourceBundle* b = FindBundle(bundle);
    if (!b) return nullptr;
    for (const SourceAsset& asset : b->assets)
        if (asset.name == name) return &asset;
    return nullptr;
}

// An empty validator is dropped here, so Run can call each entry without testing it. Several
// validators may share a type, and all of them run.
void AddValidator(AssetType type, Validator validator)
{
    if (validator) TheValidators().emplace_back(type, std::move(validator));
}

void ClearValidators() { TheValidators().clear(); }

// The answer is whether `out` is empty at the end, so it must be empty at the start: an old error
// would stop the load after the manifest and make it fail.
bool LoadContent(const PackOptions& options, Content& content, Diagnostics& out)
{
    Loader(options, content, out).Run();
    return out.Empty();
}

// Refused content fills `errors` before any folder is made. A failure while writing fills
// `writeError` instead, and `written` then names the files finished before it.
PackResult Pack(const PackOptions& options)
{
    PackResult result;
    Content content;
    Diagnostics diagnostics;
    if (!LoadContent(options, content, diagnostics)) {
        result.errors = diagnostics.Errors();
        return result;
    }
    const fs::path folder = options.out / "AssetBundle";
    try {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) throw std::runtime_error("cannot make the folder " + folder.string() + ": " + ec.message());
        // Starts with the manifest bundle's name, which is not among the content's bundles;
        // otherwise the clean-up below would delete the file just written.
        std::set<std::string> produced{engine::kManifestBundleName};
        std::vector<engine::AssetBundleManifest::Entry> entries;
        for (const SourceBundle& bundle : content.bundles) {
            engine::BundleWriter writer(bundle.name, bundle.scenes);
            for (const SourceAsset& asset : bundle.assets)
                writer.Add(asset.name, asset.type, asset.entry, asset.bytes, asset.compress);
            fs::path file = folder / bundle.name;
            writer.Write(file);
            result.written.push_back(file);
            produced.insert(bundle.name);
            // Lists the direct dependencies only, as written in the manifest.
            entries.push_back({bundle.name, bundle.dependencies});
        }
        // Written after all the bundles, so a failure in one of them leaves the manifest bundle of
        // an earlier run untouched.
        engine::AssetBundleManifest manifest(entries);
        engine::BundleWriter writer(engine::kManifestBundleName);
        writer.AddText(engine::kManifestAssetName, AssetType::Manifest,
                       std::string("assets/") + engine::kManifestAssetName + ".json", manifest.ToJson().dump(1) + "\n");
        fs::path file = folder / engine::kManifestBundleName;
        writer.Write(file);
        result.written.push_back(file);
        // Bundles dropped from the content must not linger in the output.
        for (const auto& item : fs::directory_iterator(folder, ec)) {
            // Reached only when every write has succeeded. It removes regular files directly in
            // this folder and leaves subfolders alone.
            if (item.is_regular_file() && !produced.count(item.path().filename().string())) fs::remove(item.path(), ec);
        }
    } catch (const std::exception& e) {
        result.writeError = e.what();
    }
    return result;
}

// Returns 0 when the bundles are written or help was asked for, 2 for bad options or refused
// content, and 1 when writing failed.
int RunPacker(int argc, char** argv)
{
    const char* usage =
        "usage: packer --content DIR --out DIR\n"
        "  Checks the content folder and writes its bundles into DIR/AssetBundle/.\n";
    PackOptions options;
    bool haveContent = false, haveOut = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << usage;
            return 0;
        }
        // An option given as the last argument has no value, fails this test and is reported below
        // as a bad option. If an option is repeated, the last value counts.
        if ((arg == "--content" || arg == "--out") && i + 1 < argc) {
            (arg == "--content" ? options.content : options.out) = argv[++i];
            (arg == "--content" ? haveContent : haveOut) = true;
            continue;
        }
        std::cerr << "packer: bad option \"" << arg << "\"\n" << usage;
        return 2;
    }
    if (!haveContent || !haveOut) {
        std::cerr << "packer: --content and --out are both needed\n" << usage;
        return 2;
    }
    PackResult result = Pack(options);
    for (const Diagnostic& error : result.errors) std::cerr << error.Text() << "\n";
    // Content errors are tested before the write error, and "nothing was written" holds because
    // Pack returns before it touches the output.
    if (!result.errors.empty()) {
        std::cerr << "packer: " << result.errors.size() << " error(s); nothing was written\n";
        return 2;
    }
    if (!result.writeError.empty()) {
        std::cerr << "packer: " << result.writeError << "\n";
        return 1;
    }
    return 0;
}

}  // namespace packer
