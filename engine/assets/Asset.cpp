#include "engine/assets/Asset.h"

namespace engine {

Asset::Asset(std::string bundle, std::string name, AssetType type)
    : bundle_(std::move(bundle)), name_(std::move(name)), type_(type) {}

Asset::~Asset() = default;

void Asset::Unload() {
    if (unloaded_.exchange(true)) return;
    OnUnload();
}

TextAsset::TextAsset(AssetData&& data) : Asset(data), text_(data.Text()) {}

BinaryAsset::BinaryAsset(AssetData&& data) : Asset(data), bytes_(std::move(data.bytes)) {}

}  // namespace engine
