#pragma once
// A system library opened by name when it is first needed rather than linked, so that starting the program
// does not load and relocate it and everything it pulls in (the mixer alone brings some thirty libraries).
// Preload opens libraries on a thread of its own, for a caller that has other work to do meanwhile.

#include <future>
#include <string>
#include <vector>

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

    /// Opens each library on another thread; ready when all are loaded (or failed, which their first real
    /// opening then reports).
    static std::future<void> Preload(std::vector<const char*> sonames);

  private:
    void* Symbol(const char* name);

    std::string soname_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace engine
