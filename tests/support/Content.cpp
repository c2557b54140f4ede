/*
 * Resolves content locations from paths fixed at build time through macros.
 */
#include "tests/support/Content.h"

#include <stdexcept>

#include "tests/support/Files.h"

namespace pondtest {

std::filesystem::path SourceRoot() { return POND_TEST_SOURCE_ROOT; }

std::filesystem::path ContentDir() { return SourceRoot() / "content"; }

std::string ShippedConfig()
{
    const auto file = ContentDir() / "config" / "config.json";
    std::string text = ReadText(file);
    // ReadText returns "" for a missing file and for an empty one, so an empty configuration
    // throws as well.
    if (text.empty()) throw std::runtime_error("cannot read the shipped configuration " + file.string());
    return text;
}

std::filesystem::path PackedAssets() { return POND_TEST_PACKED_ASSETS; }

}  // namespace pondtest
