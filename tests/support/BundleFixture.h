#pragma once
// A small content folder made in a temporary directory: a dependency chain prefab -> tex-ui -> base, a
// configuration text, two SVG pictures, two atlases (list and object form), a font marker, a sound and a template.
#include <filesystem>
#include <string>

#include "engine/assets/Asset.h"

namespace fixture {

namespace fs = std::filesystem;

// The good content, in `root`.
void MakeContent(const fs::path& root);

// A 64 x 32 SVG picture.
extern const char* const kSvg;

}  // namespace fixture
