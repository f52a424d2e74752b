#pragma once
// A system library opened by name when it is first needed rather than linked, so that starting the program
// does not load and relocate it and everything it pulls in (the mixer alone brings some thirty libraries).

#include <atomic>
#include <optional>
#include <string>

#include "engine/log/debug_log.h"

namespace engine {

class SharedLibrary {
  public:
    /// Opens `soname` with every symbol bound at once; logs nothing (error() says what went wrong). The
    /// library stays loaded until the program ends, as a linked one would.
    explicit SharedLibrary(const char* soname);

    /// Fills `function` with the library's function `name`; false, with error() naming it, when the library
    /// did not open or has no such function.
    template <class Function>
    bool Find(const char* name, Function& function) {
        function = reinterpret_cast<Function>(Symbol(name));
        return function != nullptr;
    }
    const std::string& error() const { return error_; }

  private:
    void* Symbol(const char* name);

    std::string soname_;
    void* handle_ = nullptr;
    std::string error_;
};

/// The one table of a library's functions: a struct with `kFile` (the soname) and `bool
/// Fill(SharedLibrary&)`. Opening and filling happen once, on whichever thread asks first, and quietly: a
/// thread may Load ahead while another starts the window. Both take the dynamic loader's lock, so loading
/// ahead keeps the thread that draws from waiting on it behind another thread's loading.
template <class Table>
class LibraryTable {
  public:
    /// Opens the library and fills the table if nobody has; safe on any thread, logs nothing.
    static void Load() { Loaded(); }
    /// The table, opened if need be; null when the library or a function is missing, said once in the log
    /// as "<what>: <why>". Call it on the thread that logs.
    static const Table* Get(const char* what);
    /// The table once something has opened it, null before (and when it is missing): never opens it.
    static const Table* IfLoaded() { return done_.load(); }

  private:
    struct Result {
        std::optional<Table> table;
        std::string error;
    };
    static const Result& Loaded();
    static inline std::atomic<const Table*> done_ = nullptr;
};

template <class Table>
const typename LibraryTable<Table>::Result& LibraryTable<Table>::Loaded() {
    static const Result result = [] {
        SharedLibrary library(Table::kFile);
        Table table{};
        if (!table.Fill(library)) return Result{std::nullopt, library.error()};
        return Result{table, {}};
    }();
    if (result.table) done_ = &*result.table;
    return result;
}

template <class Table>
const Table* LibraryTable<Table>::Get(const char* what) {
    const Result& result = Loaded();
    if (result.table) return &*result.table;
    static const bool said = (Debug::LogError(std::string(what) + ": " + result.error), true);
    (void)said;
    return nullptr;
}

}  // namespace engine
