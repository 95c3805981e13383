// A test main for tests whose windows measure or paint text: an offscreen
// QGuiApplication on the main thread, where the tests also run. Add this file
// to a test's SOURCES.
#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
