#pragma once
// Whole-file reads and writes for tests.
#include <filesystem>
#include <string>
#include <string_view>

namespace pondtest {

// The bytes of `file`; "" when it cannot be read (tests compare against expected text).
std::string ReadText(const std::filesystem::path& file);
// Replaces `file` with `text`, making its folder first; throws when it cannot be written.
void WriteText(const std::filesystem::path& file, std::string_view text);

}  // namespace pondtest
