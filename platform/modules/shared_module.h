#pragma once
// Opens a module of ours: a shared library built beside the game (lib/ next to the binary's folder, the way
// content/ is found) that the binary does not link, so that its libraries cost nothing until first used.
// Only absolute paths are opened: a bare name would let the environment's library path choose the code.
// A module hands out one table of C functions through one entry function; a table of another version than
// the game's is refused. An opened library stays open for the rest of the run.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class SharedModule {
  public:
    /// `<binary's folder>/../lib/<fileName>` (a build folder or an unpacked tree), or the package's
    /// `<binary's folder>/../lib/games/pinwood/<fileName>` when only that exists; empty when the binary's
    /// path is unknown.
    static std::filesystem::path BesideBinary(std::string_view fileName);
    /// Where the modules opened on first use (HTTP, video) are found; chosen by the app (ConcreteServices).
    /// With none chosen no module opens, and each says so to its first caller.
    static inline std::filesystem::path (*locate)(std::string_view fileName) = nullptr;

    /// The table `entry` of the library `file` returns; null with `error` saying what failed and where.
    template <class Table>
    static const Table* Load(const std::filesystem::path& file, const char* entry, int version,
                             std::string& error) {
        using Entry = const Table* (*)();
        auto call = reinterpret_cast<Entry>(Symbol(file, entry, error));
        const Table* table = call ? call() : nullptr;
        if (call && !table) error = Where(file) + ": " + entry + " gives no table";
        if (table && table->version != version) {
            error = Where(file) + " is version " + std::to_string(table->version) + ", the game needs " +
                    std::to_string(version);
            table = nullptr;
        }
        return table;
    }

  private:
    static void* Symbol(const std::filesystem::path& file, const char* entry, std::string& error);
    static std::string Where(const std::filesystem::path& file);
};

}  // namespace platform
