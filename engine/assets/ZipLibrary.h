#pragma once
// libzip, loaded when the first bundle is opened: it and its cryptography library would otherwise take a good
// part of the program's start, before the first frame, which reads no bundle.
#include <zip.h>

#include <string>

#include "engine/core/SharedLibrary.h"

// The symbols are "zip_" and the name.
// clang-format off
#define POND_ZIP_ENTRY_POINTS(X)                                                                  \
    X(zip_t*, open, (const char* path, int flags, int* error))                                    \
    X(void, discard, (zip_t* archive))                                                            \
    X(zip_int64_t, name_locate, (zip_t* archive, const char* name, zip_flags_t flags))            \
    X(void, stat_init, (zip_stat_t* stat))                                                        \
    X(int, stat_index, (zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t* stat)) \
    X(zip_file_t*, fopen_index, (zip_t* archive, zip_uint64_t index, zip_flags_t flags))          \
    X(zip_int64_t, fread, (zip_file_t* file, void* buffer, zip_uint64_t length))                  \
    X(int, fclose, (zip_file_t* file))                                                            \
    X(const char*, strerror, (zip_t* archive))                                                    \
    X(const char*, file_strerror, (zip_file_t* file))                                             \
    X(void, error_init_with_code, (zip_error_t* error, int code))                                 \
    X(const char*, error_strerror, (zip_error_t* error))                                          \
    X(void, error_fini, (zip_error_t* error))
// clang-format on

namespace engine {

struct ZipLibrary {
    POND_ENTRY_POINTS(POND_ZIP_ENTRY_POINTS)

    // The loaded library (once, kept for the process), or null with the reason in *error. Thread-safe: a
    // second caller waits for the first.
    static const ZipLibrary* Get(std::string* error = nullptr);
};

}  // namespace engine

#undef POND_ZIP_ENTRY_POINTS
