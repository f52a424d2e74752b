/*
 * Locates a shared library, opens it and looks up one entry function by name. BesideBinary answers
 * a failure with an empty path, which Symbol refuses as not absolute, so that failure also ends in
 * an error text.
 */
#include "platform/modules/shared_module.h"

#include <dlfcn.h>

namespace platform {

std::filesystem::path SharedModule::BesideBinary(std::string_view fileName) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // "/game/bin/app" leads to "/game/lib/<fileName>".
    return exe.parent_path().parent_path() / "lib" / fileName;
}

std::string SharedModule::Where(const std::filesystem::path& file) {
    return "the module '" + file.string() + "'";
}

void* SharedModule::Symbol(const std::filesystem::path& file, const char* entry, std::string& error) {
    if (!file.is_absolute()) {
        error = Where(file) + " is not an absolute path";
        return nullptr;
    }
    // RTLD_NOW resolves the library's undefined functions here, so a missing one becomes an error
    // text instead of a failure at some later call.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        error = Where(file) + " does not load: " + (reason ? reason : "no reason given");
        return nullptr;
    }
    void* symbol = dlsym(library, entry);
    if (!symbol) error = Where(file) + " has no " + entry;
    return symbol;
}

}  // namespace platform
