/*
 * Moves whole files in binary mode, so line endings and byte counts stay exactly as given.
 */
#include "tests/support/Files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pondtest {

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& file, std::string_view text)
{
    // A bare name such as a.txt has an empty parent path, so there is no folder to make.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace pondtest
