/*
 * Loads libzip through OpenEntryPoints, giving it the symbol prefix zip_.
 */
#include "engine/assets/ZipLibrary.h"

namespace engine {

const ZipLibrary* ZipLibrary::Get(std::string* error)
{
    return OpenEntryPoints<ZipLibrary>("libzip.so.4", "libzip", "zip_", error);
}

}  // namespace engine
