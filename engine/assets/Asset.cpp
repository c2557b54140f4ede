/*
 * Fills the Asset base first, then takes the text or bytes.
 */
#include "engine/assets/Asset.h"

namespace engine {

TextAsset::TextAsset(AssetData&& data) : Asset(data), text_(data.Text()) {}

BinaryAsset::BinaryAsset(AssetData&& data) : Asset(data), bytes_(std::move(data.bytes)) {}

}  // namespace engine
