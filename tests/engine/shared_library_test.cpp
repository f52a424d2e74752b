// Libraries opened by name when first needed: what a missing library or function says, and preloading.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/mixer_library.h"
#include "engine/resources/shared_library.h"

using namespace engine;

namespace {

// The three rows separate the ways Find can end: the function is there, the library opens but
// lacks the function, or the library itself does not open. The error text differs for the last
// two, and must stay empty after a success.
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
        SharedLibrary library(c.soname);
        void (*function)() = nullptr;
        EXPECT_EQ(library.Find(c.function, function), c.found) << c.soname << " " << c.function;
        EXPECT_EQ(function != nullptr, c.found);
        if (c.found)
            EXPECT_EQ(library.error(), "");
        else
            EXPECT_NE(library.error().find(c.error), std::string::npos) << library.error();
    }
}

TEST(SharedLibrary, PreloadLoadsWhatItCanBeforeItIsReady) {
    // The sound tool's library: installed with the build tools, linked by nothing of the game.
    const char* unlinked = "libsox.so.3";
    // RTLD_NOLOAD loads nothing: it gives a handle only when the library is already in the
    // process. That handle counts as a reference, so it is closed again. Without the skip, the
    // check after Preload could pass with Preload having done nothing.
    if (void* already = dlopen(unlinked, RTLD_NOW | RTLD_NOLOAD)) {
        dlclose(already);
        GTEST_SKIP() << unlinked << " is already loaded";
    }
    // The missing name comes first, so a failed entry must not stop the one after it. Without
    // wait() the probe below could run before loading has ended.
    SharedLibrary::Preload({"libpinwood-not-installed.so.9", unlinked}).wait();
    void* loaded = dlopen(unlinked, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(loaded, nullptr) << unlinked << " was not loaded";
    if (loaded) dlclose(loaded);
}

TEST(MixerLibrary, EveryFunctionIsFound) {
    const MixerLibrary* mix = Mixer();
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(MixerIfOpened(), mix);
    for (auto function : {(void*)mix->Init, (void*)mix->OpenAudio, (void*)mix->LoadWAV_RW,
                          (void*)mix->PlayMusic, (void*)mix->PlayingMusic, (void*)mix->FreeMusic})
        EXPECT_NE(function, nullptr);
}

}  // namespace
