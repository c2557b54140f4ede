#pragma once
// Reads a preference store file the way another program would: read-only, without the store's own code, so a test
// sees what was really committed.
#include <filesystem>
#include <map>
#include <string>

namespace pondtest {

// Each key's value as text (numbers as SQLite prints them). Throws when the file is missing or is no store.
std::map<std::string, std::string> ReadStore(const std::filesystem::path& file);

}  // namespace pondtest
