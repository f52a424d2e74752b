// Any text as a stored number list: the decoder keeps the good pieces, and what it decodes survives being
// written back and read again unchanged.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/pref_codec.h"
#include "engine/store/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool opened = (engine::Prefs::OpenInMemory(), true);
    (void)opened;
    engine::Prefs::SetString("LS_Level_Pass", std::string(reinterpret_cast<const char*>(data), size));
    std::vector<int32_t> numbers = pinwood::PrefCodec::GetNumberList("LS_Level_Pass", "0");
    if (numbers.empty()) std::abort();  // the default list has one piece
    pinwood::PrefCodec::SetNumberList("LS_Level_Pass", numbers);
    if (pinwood::PrefCodec::GetNumberList("LS_Level_Pass", "0") != numbers) std::abort();
    return 0;
}
