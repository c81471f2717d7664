#pragma once

// The entry of a test program. Tests of one folder are compiled together into one
// program (ZVR_TEST_GROUP); each registers its entry under its source file's name and
// the program runs the one named by its first argument. Alone, the entry is main().

#include "TestWait.h"

#include <QtCore/qplugin.h>
#include <QtTest/qtest.h>

#ifdef ZVR_TEST_GROUP

namespace ZvrTestGroup {

using Entry = int (*)(int argc, char **argv);

struct Registration
{
    Registration(const char *sourceFile, Entry entry);
};

// Registers a static plugin once, however many tests of the program import it.
bool importStaticPlugin(const char *name, QStaticPlugin plugin);

} // namespace ZvrTestGroup

#define ZVR_TEST_GROUP_CONCAT2(a, b) a##b
#define ZVR_TEST_GROUP_CONCAT(a, b) ZVR_TEST_GROUP_CONCAT2(a, b)

// Qt's import defines a class per plugin, which two tests compiled together would both define.
#undef Q_IMPORT_PLUGIN
#define Q_IMPORT_PLUGIN(PLUGIN)                                                                         \
    extern const QT_PREPEND_NAMESPACE(QStaticPlugin) qt_static_plugin_##PLUGIN();                       \
    static const bool ZVR_TEST_GROUP_CONCAT(zvrStaticPluginImported_, __COUNTER__) =                    \
        ZvrTestGroup::importStaticPlugin(#PLUGIN, qt_static_plugin_##PLUGIN());

// The test's entry under a name of its own, registered before main() runs.
#define ZVR_TEST_MAIN_FUNCTION(TestObject)                                                              \
    static int ZVR_TEST_GROUP_CONCAT(zvrTestEntry_, TestObject)(int argc, char **argv);                \
    static const ZvrTestGroup::Registration ZVR_TEST_GROUP_CONCAT(zvrTestRegistration_, TestObject)(  \
        __FILE__, ZVR_TEST_GROUP_CONCAT(zvrTestEntry_, TestObject));                                   \
    static int ZVR_TEST_GROUP_CONCAT(zvrTestEntry_, TestObject)(int argc, char **argv)

// Qt's QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN all expand through this.
#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                             \
    ZVR_TEST_MAIN_FUNCTION(TestObject)                                                                  \
    {                                                                                                   \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                              \
        __VA_ARGS__                                                                                     \
        TestObject tc;                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                      \
        return QTest::qExec(&tc, argc, argv);                                                           \
    }

#else

#define ZVR_TEST_MAIN_FUNCTION(TestObject) int main(int argc, char **argv)

#endif
