// The main function of the widget tests: a private home folder and Qt's test mode, so that no
// test touches the user's files or another test's, and the context sharing the web engine needs.
#pragma once

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace testsupport {

// Points HOME and the XDG folders into `home`, for this process and the programs it starts.
inline void useHome(const QString &home)
{
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toLocal8Bit());
}

} // namespace testsupport

// `setUp` runs once the application exists, before the first test.
#define RR_TEST_MAIN_WITH(TestClass, setUp)                                                        \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QTemporaryDir home;                                                                        \
        testsupport::useHome(home.path());                                                         \
        QStandardPaths::setTestModeEnabled(true);                                                  \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                \
        QApplication app(argc, argv);                                                              \
        setUp;                                                                                     \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

#define RR_TEST_MAIN(TestClass) RR_TEST_MAIN_WITH(TestClass, (void)0)
