#pragma once
// The content packer: validates content/ and writes one bundle file per bundle, plus the manifest bundle
// "AssetBundle", into <out>/AssetBundle/. Nothing is written when any check fails.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/AssetType.h"

namespace packer {

namespace fs = std::filesystem;

struct Diagnostic {
    std::string file;  // as shown: the content folder joined with the file's path in it
    std::string where;  // inside the file: a JSON pointer ("/sprites/2/texture") or "line 3, column 7"; may be empty
    std::string message;
    std::string Text() const;  // "file: where: message"
};

class Diagnostics {
public:
    void Error(std::string file, std::string where, std::string message);
    const std::vector<Diagnostic>& Errors() const { return errors_; }
    bool Empty() const { return errors_.empty(); }

private:
    std::vector<Diagnostic> errors_;
};

// One asset as it will be packed.
struct SourceAsset {
    std::string bundle;
    std::string name;
    engine::AssetType type = engine::AssetType::Text;
    fs::path file;  // the source file
    std::string shownFile;  // the source file as diagnostics name it
    std::string entry;  // its path in the bundle file
    engine::Bytes bytes;  // the payload (SVG already rasterised, font copied in)
    std::optional<nlohmann::json> json;  // the parsed document of JSON types
    int width = 0, height = 0;  // textures, in pixels
    bool compress = true;
};

struct SourceBundle {
    std::string name;
    std::vector<std::string> dependencies;  // direct
    bool scenes = false;
    std::vector<SourceAsset> assets;  // sorted by name
};

struct Content {
    fs::path root;
    std::vector<SourceBundle> bundles;  // dependencies before dependants, else in manifest.json order

    const SourceBundle* FindBundle(const std::string& name) const;
    const SourceAsset* FindAsset(const std::string& bundle, const std::string& name) const;
};

// A check run on every asset of one type once all content is read; it reports through `out`.
using Validator = std::function<void(const SourceAsset& asset, const Content& content, Diagnostics& out)>;

// Adds a check for every later Pack (for example the template check against the component registry).
void AddValidator(engine::AssetType type, Validator validator);
void ClearValidators();

struct PackOptions {
    fs::path content;  // the content folder (holds manifest.json)
    fs::path out;  // the StreamingAssets folder
    fs::path fontDir = "/usr/share/fonts/truetype/dejavu";
};

struct PackResult {
    std::vector<Diagnostic> errors;  // bad content: nothing was written
    std::string writeError;  // content was fine, writing failed
    std::vector<fs::path> written;  // bundle files, the manifest bundle last
    bool Ok() const { return errors.empty() && writeError.empty(); }
};

// Reads and checks the content; on success `content` holds it, else `out` holds every error found.
bool LoadContent(const PackOptions& options, Content& content, Diagnostics& out);
PackResult Pack(const PackOptions& options);

// The command line: packer --content DIR --out DIR. Returns the exit status: 0 done, 2 bad content or
// options, 1 the output could not be written.
int RunPacker(int argc, char** argv);

}  // namespace packer
