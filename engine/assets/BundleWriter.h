#pragma once
// Writes a bundle file. The output depends only on what was added: fixed entry times, fixed attributes,
// "index.json" first and the assets in the order added, so a build is reproducible byte for byte.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/AssetType.h"

namespace engine {

class BundleWriter {
public:
    explicit BundleWriter(std::string bundleName, bool scenes = false);

    // `entry` is the path inside the archive; it must be new and must not be "index.json". Names are not
    // checked for uniqueness here (a bundle's reader lets the last one of a name win; the packer refuses them).
    // Already compressed payloads (PNG, OGG) are better stored with compress = false.
    void Add(std::string name, AssetType type, std::string entry, Bytes bytes, bool compress = true);
    void AddText(std::string name, AssetType type, std::string entry, const std::string& text);

    // Replaces `file` (written aside and renamed by libzip). Throws std::runtime_error on failure.
    void Write(const std::filesystem::path& file) const;

    const std::string& BundleName() const { return bundle_; }

private:
    struct Item {
        std::string name;
        AssetType type;
        std::string entry;
        Bytes bytes;
        bool compress;
    };
    std::string bundle_;
    bool scenes_;
    std::vector<Item> items_;
};

}  // namespace engine
