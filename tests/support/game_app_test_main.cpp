#include <app_host.h>

#include <gtest/gtest.h>

// Tests of what the game's own application class does (its exception guard) run under it.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TKuvekApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
