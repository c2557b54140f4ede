#pragma once
// A small content folder made in a temporary directory: a dependency chain prefab -> tex-ui -> base, a
// configuration text, two SVG pictures, two atlases (list and object form), a font marker, a sound and a template.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/assets/Asset.h"

namespace fixture {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void WriteFile(const fs::path& file, std::string_view text);
std::string ReadFile(const fs::path& file);

// The good content, in `root`.
void MakeContent(const fs::path& root);

// A 64 x 32 SVG picture.
extern const char* const kSvg;

// Runs main-thread work until `done` holds; false if it never does (a hang guard, not a timing check).
bool PumpUntil(const std::function<bool()>& done);

}  // namespace fixture
