// Any bytes as a skeleton file: a skeleton or nothing, never a crash.

#include <cstdint>
#include <string_view>

#include "engine/anim/skeleton_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SkeletonData::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    return 0;
}
