#pragma once
// A fresh folder made for one test and removed with everything in it when the test ends.
#include <filesystem>
#include <string>

namespace pondtest {

class TempDir {
public:
    // Made under `base` (the system's temporary folder by default).
    explicit TempDir(const std::filesystem::path& base = std::filesystem::temp_directory_path());
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace pondtest
