#include "platform/modules/shared_module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/http/http_transport.h"
#include "platform/video/video_codec.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::SharedModule;

TEST(SharedModule, TheGamesModulesLieBesideTheBinaryAndServe) {
    auto binaryFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(SharedModule::BesideBinary("pinwood_video.so"),
              binaryFolder.parent_path() / "lib" / "pinwood_video.so");
    std::string error;
    EXPECT_TRUE(SharedModule::Load<PwVideoCodec>(SharedModule::BesideBinary(kPwVideoCodecFile),
                                                 kPwVideoCodecEntry, kPwVideoCodecVersion, error))
        << error;
    EXPECT_TRUE(SharedModule::Load<PwHttpTransport>(SharedModule::BesideBinary(kPwHttpTransportFile),
                                                    kPwHttpTransportEntry, kPwHttpTransportVersion, error))
        << error;
}

// A shared library that is not one of ours: the C library the test runs on.
std::string SomeOtherLibrary() {
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&std::printf), &info);
    return info.dli_fname ? info.dli_fname : "";
}

TEST(SharedModule, AModuleThatCannotServeIsRefusedSayingWhatAndWhere) {
    testsupport::TempDir dir;
    std::ofstream(dir.File("text.so")) << "plain words";
    std::ofstream(dir.File("empty.so"));
    std::string video = SharedModule::BesideBinary(kPwVideoCodecFile).string();
    struct Case {
        std::string file;
        int version;
        std::string reason;
    } cases[] = {
        {dir.File("absent.so"), kPwVideoCodecVersion, "does not load"},
        {dir.File("text.so"), kPwVideoCodecVersion, "does not load"},
        {dir.File("empty.so"), kPwVideoCodecVersion, "does not load"},
        {SomeOtherLibrary(), kPwVideoCodecVersion, "has no pw_video_codec"},
        {kPwVideoCodecFile, kPwVideoCodecVersion, "is not an absolute path"},
        {video, kPwVideoCodecVersion + 1,
         "is version " + std::to_string(kPwVideoCodecVersion) + ", the game needs " +
             std::to_string(kPwVideoCodecVersion + 1)},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SharedModule::Load<PwVideoCodec>(c.file, kPwVideoCodecEntry, c.version, error))
            << c.file;
        EXPECT_NE(error.find("'" + c.file + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
