/*
 * Opens a library at run time and looks up its functions, keeping failures as text instead of
 * logging them.
 */
#include "engine/resources/shared_library.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
    handle_ = dlopen(soname, RTLD_NOW);
    if (!handle_) error_ = std::string(soname) + " did not open (" + dlerror() + ")";
}

void* SharedLibrary::Symbol(const char* name) {
    if (!handle_) return nullptr;
    void* symbol = dlsym(handle_, name);
    // The first missing name stays; later misses don't replace it.
    if (!symbol && error_.empty()) error_ = soname_ + " has no " + name;
    return symbol;
}

}  // namespace engine
