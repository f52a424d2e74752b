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
    if (!symbol && error_.empty()) error_ = soname_ + " has no " + name;
    return symbol;
}

std::future<void> SharedLibrary::Preload(std::vector<const char*> sonames) {
    return std::async(std::launch::async, [sonames = std::move(sonames)] {
        for (const char* soname : sonames)
            dlopen(soname, RTLD_NOW);  // kept loaded: a later dlopen finds it at once
    });
}

}  // namespace engine
