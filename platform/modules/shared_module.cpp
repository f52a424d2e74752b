#include "platform/modules/shared_module.h"

#include <dlfcn.h>

#include "engine/app/application.h"

namespace platform {

std::filesystem::path SharedModule::BesideBinary(std::string_view fileName) {
    std::filesystem::path prefix = engine::Application::binaryPrefix();
    if (prefix.empty()) return {};
    // A build folder or an unpacked tree keeps bin/ and lib/ side by side; the package puts the binary in
    // /usr/games and the modules in /usr/lib/games/pinwood.
    std::error_code ec;
    std::filesystem::path beside = prefix / "lib" / fileName;
    std::filesystem::path installed = prefix / "lib" / "games" / "pinwood" / fileName;
    return std::filesystem::exists(beside, ec) || !std::filesystem::exists(installed, ec) ? beside
                                                                                          : installed;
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
