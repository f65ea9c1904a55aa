#pragma once

#include <QApplication>
#include <QtTest>

// The tests of one label are linked into one executable; its first argument
// names the Qt Test class to run (`vantoro-unit-tests IslandModelTest -v2`).
// Each test file registers its class with the application it runs under,
// named here rather than picked, as QTEST_MAIN does, by which Qt modules the
// file happens to be compiled against.
namespace testmain {

using Entry = int (*)(int argc, char** argv);

// Returns true, so a registration can initialise a constant.
bool add(const char* className, Entry entry);
Entry find(const char* className);
QList<QByteArray> classNames();

} // namespace testmain

// What QTEST_MAIN does, with the application named.
#define VANTORO_TEST(TestObject, Application)                                                                          \
    namespace {                                                                                                        \
    int run##TestObject(int argc, char** argv)                                                                         \
    {                                                                                                                  \
        QTest::Internal::callInitMain<TestObject>();                                                                   \
        Application application(argc, argv);                                                                           \
        application.setAttribute(Qt::AA_Use96Dpi, true);                                                               \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }                                                                                                                  \
    [[maybe_unused]] const bool registered##TestObject = testmain::add(#TestObject, run##TestObject);                  \
    }

// For a class whose file starts more than the application (an X server first).
#define VANTORO_TEST_WITH_MAIN(TestObject, mainFunction)                                                               \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool registered##TestObject = testmain::add(#TestObject, mainFunction);                     \
    }
