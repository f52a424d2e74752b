#include "engine/app/debug_log.h"

int main() {
    engine::Debug::Log("Pinwood starting");
    return 0;
}
