/*
 * Opens a library with dlopen and looks up its symbols, keeping the first failure as readable text
 * instead of throwing.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* file, std::string what) : what_(std::move(what))
{
    handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = what_ + " is not available: " + (why ? why : std::string("cannot load ") + file);
    }
}

void* SharedLibrary::Symbol(const char* name)
{
    if (!handle_) return nullptr;
    void* symbol = dlsym(handle_, name);
    // Later missing symbols do not replace the first one's message.
    if (!symbol && error_.empty()) error_ = what_ + " is too old: it has no " + name;
    return symbol;
}

}  // namespace engine
