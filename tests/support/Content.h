#pragma once
// Where the source tree's content and the build's packed content are, and the shipped configuration text.
#include <filesystem>
#include <string>

namespace pondtest {

std::filesystem::path SourceRoot();
// content/ of the source tree.
std::filesystem::path ContentDir();
// The configuration document the game ships (content/config/config.json); throws when it cannot be read.
std::string ShippedConfig();
// The build's packed content folder (StreamingAssets: AssetBundle/ and the start scene).
std::filesystem::path PackedAssets();

}  // namespace pondtest
