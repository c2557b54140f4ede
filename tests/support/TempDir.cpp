/*
 * Makes a uniquely named folder with mkdtemp, which fills in the pattern's X's, and deletes it on
 * destruction, ignoring errors so nothing throws there.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <stdexcept>

namespace pondtest {

TempDir::TempDir(const std::filesystem::path& base)
{
    std::string pattern = (base / "pond-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder in " + base.string());
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace pondtest
