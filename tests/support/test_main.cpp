// The main() of every test program: tests never open a real window or sound card, and run on the services
// the game chooses.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/concrete_services.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    pinwood::ConcreteServices::Choose();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
