#include <app_host.h>

#include <gtest/gtest.h>

// Tests of what the game's own application class does (its exception guard) run under it.
int main(int argc, char** argv)
{
    // No test hosts a network game beyond loopback or listens for the local network's announcements.
    qputenv("KUVEK_NET_LOOPBACK_ONLY", "1");
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TKuvekApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
