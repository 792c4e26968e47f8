#include <QApplication>
#include <gtest/gtest.h>

// Widget tests need one QApplication for the whole run; gtest owns main.
int main(int argc, char** argv)
{
    // No test hosts a network game beyond loopback or listens for the local network's announcements.
    qputenv("KUVEK_NET_LOOPBACK_ONLY", "1");
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests happens outside ctest's environment: without a display, draw offscreen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
