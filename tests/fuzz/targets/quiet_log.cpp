// Every target feeds bad input on purpose: the log lines it causes are expected, so stderr stays quiet.

#include "engine/log/debug_log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetStderrEnabled(false);
    return 0;
}
