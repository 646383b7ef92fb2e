// The program's folders: the settings tree created parent first, preview files in the cache.
#include "platform/app_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;

// QTest runs the private slots in the order declared, after initTestCase, so the path checks come
// before createdAndCreatedAgain makes any folder.
class TestAppPaths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The test-mode locations are below ~/.qttest; start each run from nothing.
        const QString root =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // The check guards the next line: without test mode, root would be the user's real config
        // folder and the removal would delete real settings. A failed QVERIFY returns before the
        // removal.
        QVERIFY(root.contains(u"qttest"_s));
        // Every path in programFolders lies under this folder, so removing it means
        // createdAndCreatedAgain starts with none of them present.
        QDir(root + u"/Corvel SoftWare"_s).removeRecursively();
    }

    void foldersInOrder()
    {
        const QString root =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        const QString program = root + u"/Corvel SoftWare/Programs/Mirvale Rivi Razare"_s;
        // The list is parent first: each entry's parent comes before it, so creating the entries
        // in list order never meets a missing parent. Settings and Temp both sit directly in the
        // program folder.
        const QStringList expected = {root + u"/Corvel SoftWare"_s,
                                      root + u"/Corvel SoftWare/Programs"_s, program,
                                      program + u"/Settings"_s, program + u"/Temp"_s};
        // QStringList comparison checks order as well as content, so the same paths in another
        // order fail.
        QCOMPARE(apppaths::programFolders(), expected);
        QCOMPARE(apppaths::settingsFolder(), program + u"/Settings"_s);
        QCOMPARE(apppaths::settingsFile(), program + u"/Settings/Settings.ini"_s);
    }

    void createdAndCreatedAgain()
    {
        apppaths::createProgramFolders();
        for (const QString &folder : apppaths::programFolders())
            QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
        // A second start finds everything present and changes nothing.
        apppaths::createProgramFolders();
        for (const QString &folder : apppaths::programFolders())
            QVERIFY(QFileInfo(folder).isDir());
        // Index 4 is the Temp folder in the order checked above. It must still be empty after two
        // creations, so creating the folders puts nothing inside it.
        QVERIFY(QDir(apppaths::programFolders().at(4)).isEmpty());
    }

    void previewFilesInCache()
    {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        QCOMPARE(apppaths::messagePreviewFile(), cache + u"/Temp.html"_s);
        QCOMPARE(apppaths::nickPreviewFile(), cache + u"/mvnick.tmp"_s);
        // The test expects the cache folder to exist as a directory by this point, so writing a
        // preview file needs no mkpath first.
        QVERIFY(QFileInfo(cache).isDir());
        // Rules out the shared system temporary folder as the place for the preview file.
        QVERIFY(!apppaths::messagePreviewFile().startsWith(u"/tmp/"_s));
    }
};

int main(int argc, char *argv[])
{
    // This must come before any writableLocation call, initTestCase included, so every location
    // points below the test folder and not at the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    TestAppPaths test;
    // Returns 0 when every slot passes and nonzero otherwise, which becomes the process exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app_paths.moc"
