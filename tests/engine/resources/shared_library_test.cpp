// Libraries opened by name when first needed: what a missing library or function says, and loading ahead.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/audio/mixer_library.h"
#include "engine/log/debug_log.h"
#include "engine/resources/shared_library.h"

using namespace engine;

namespace {

TEST(SharedLibrary, FindsFunctionsOrSaysWhatIsMissing) {
    struct Case {
        const char* soname;
        const char* function;
        bool found;
        std::string error;  // a part of error()
    };
    for (const Case& c : std::vector<Case>{
             {MixerLibrary::kFile, "Mix_OpenAudio", true, ""},
             {MixerLibrary::kFile, "Mix_NoSuchFunction", false, "has no Mix_NoSuchFunction"},
             {"libpinwood-not-installed.so.9", "Mix_OpenAudio", false,
              "libpinwood-not-installed.so.9 did not open"},
         }) {
        // Each row opens its own SharedLibrary, so error() can speak only of this row's lookup and
        // a failure in one row cannot colour the next.
        SharedLibrary library(c.soname);
        void (*function)() = nullptr;
        EXPECT_EQ(library.Find(c.function, function), c.found) << c.soname << " " << c.function;
        // The out pointer starts null and must agree with the return value: a failed Find leaves
        // it null.
        EXPECT_EQ(function != nullptr, c.found);
        // The found row compares for equality, since a search for an empty string succeeds in any
        // text and would prove nothing.
        if (c.found)
            EXPECT_EQ(library.error(), "");
        else
            EXPECT_NE(library.error().find(c.error), std::string::npos) << library.error();
    }
}

// A library nothing of the game links (the sound tool's, installed with the build tools), and one that is
// nowhere.
struct SoxTable {
    static constexpr const char* kFile = "libsox.so.3";
    const char* (*version)() = nullptr;
    // The result of Find is passed on, so a library that opens but lacks the function also counts
    // as a failed fill.
    bool Fill(SharedLibrary& library) { return library.Find("sox_version", version); }
};
struct AbsentTable {
    static constexpr const char* kFile = "libpinwood-not-installed.so.9";
    void (*function)() = nullptr;
    bool Fill(SharedLibrary& library) { return library.Find("function", function); }
};

TEST(LibraryTable, LoadedAheadOnAnotherThreadItIsReadyWithoutAWord) {
    MemoryLog log;
    // This has to come before the first Load of SoxTable in the process, because what is loaded is
    // reached through static calls and outlasts a single one.
    EXPECT_EQ(LibraryTable<SoxTable>::IfLoaded(), nullptr) << "asking whether it is loaded loaded it";
    // Joining at once means the load has finished before IfLoaded is asked again, so the result
    // does not depend on timing.
    std::thread([] { LibraryTable<SoxTable>::Load(); }).join();
    const SoxTable* sox = LibraryTable<SoxTable>::IfLoaded();
    ASSERT_NE(sox, nullptr);
    EXPECT_NE(sox->version, nullptr);
    EXPECT_EQ(LibraryTable<SoxTable>::Get("no sox"), sox);
    EXPECT_TRUE(log.entries.empty());
}

TEST(LibraryTable, AMissingLibraryIsSaidOnceAndGivesNoTable) {
    MemoryLog log;
    std::thread([] { LibraryTable<AbsentTable>::Load(); }).join();  // quiet on its own thread
    EXPECT_TRUE(log.entries.empty());
    // The failed Load left no log entry; the first Get writes the error and the second adds none,
    // which gives the count of 1 below.
    EXPECT_EQ(LibraryTable<AbsentTable>::Get("no test library"), nullptr);
    EXPECT_EQ(LibraryTable<AbsentTable>::Get("no test library"), nullptr);
    EXPECT_EQ(LibraryTable<AbsentTable>::IfLoaded(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no test library: libpinwood-not-installed.so.9 did not open"));
}

TEST(MixerLibrary, EveryFunctionIsFound) {
    const MixerLibrary* mix = Mixer();
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(MixerIfOpened(), mix);
    // The members have different function types, so each is cast to void* to let one list hold
    // them.
    for (auto function : {(void*)mix->Init, (void*)mix->OpenAudio, (void*)mix->LoadWAV_RW,
                          (void*)mix->PlayMusic, (void*)mix->PlayingMusic, (void*)mix->FreeMusic})
        EXPECT_NE(function, nullptr);
}

}  // namespace
