// The main function of the application tests: a private home folder in test mode, so that no
// test touches the user's files or another test's.
#pragma once

#include "test_main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace apptest {

// The program finds its language files beside itself; a test program gets the built ones.
inline void linkLanguageFolder()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/Language");
    if (!QFileInfo::exists(beside))
        QFile::link(QStringLiteral(RR_BUILD_DIR "/Language"), beside);
}

// Names the application as the program does and gives it the built language files.
inline void setUp()
{
    QApplication::setApplicationName(QStringLiteral("Mirvale Rivi Razare"));
    linkLanguageFolder();
}

} // namespace apptest

#define RR_APP_TEST_MAIN(TestClass) RR_TEST_MAIN_WITH(TestClass, apptest::setUp())
