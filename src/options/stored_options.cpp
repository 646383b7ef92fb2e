#include "options/stored_options.h"

#include "platform/ini_file.h"
#include "platform/own_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>

namespace storedoptions {

namespace {

// A store larger than this holds no options of this program's (they are a few lines).
constexpr qint64 MaxStoreSize = 1024 * 1024;

// The folder of the user's native-format stores, as the settings store itself has it (tests and
// the environment may move it). It is asked through a store of a random name: the settings
// store reads a store's files as soon as it is made, and no file can wait at that name.
QString userStoreFolder()
{
    const QString probe = QStringLiteral("rivirazare-probe-") +
                          QString::number(QRandomGenerator::system()->generate64(), 36);
    const QString tail = probe + QStringLiteral("/x.conf");
    const QString name =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, probe, QStringLiteral("x"))
            .fileName();
    if (name.endsWith(tail))
        return name.chopped(tail.size());
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/');
}

// The store is opened by its file alone, so that nothing but that file is read: the file is
// looked at first (see read and write), since the settings store would wait for ever on a FIFO
// and read a huge file whole.
QSettings openStore()
{
    return QSettings(fileName(), QSettings::NativeFormat);
}

// The store's keys, read and written under the same names.
namespace key {
const QString Login = QStringLiteral("Program/L");
const QString Password = QStringLiteral("Program/P");
const QString Images = QStringLiteral("Program/Images");
const QString RefreshBrowser = QStringLiteral("Program/RefreshBrowser");
const QString Language = QStringLiteral("Language/Current");
} // namespace key

// Made before anything is written into it, so the password never lies in a file that others
// may read; the settings store keeps the permissions of the file it replaces. Whatever else
// stands at the path (a link, a FIFO, a huge file) is replaced first; the mode is set on the
// file itself, never through a link.
void prepareOwnerOnlyFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (ownfile::inspect(path, MaxStoreSize) == ownfile::Status::TooLarge)
        ownfile::write(path, {}, nullptr, ownfile::Mode::OwnerOnly);
    ownfile::prepare(path, ownfile::Mode::OwnerOnly);
}

QString onOff(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

bool parseSwitch(const QString &text, bool defaultValue)
{
    const std::optional<int> number = IniFile::parseInteger(text);
    return number ? *number != 0 : defaultValue;
}

StoredOptions read()
{
    StoredOptions options;
    // Only a regular file of a sane size is read; anything else reads as an empty store.
    const QString path = fileName();
    const ownfile::Status status = ownfile::inspect(path, MaxStoreSize);
    if (status != ownfile::Status::Ok)
        return options;
    // A store left readable by others (by an older version, or by hand) holds the password:
    // it is closed up now, not only at the next write at exit.
    ownfile::prepare(path, ownfile::Mode::OwnerOnly);
    const QSettings store = openStore();
    options.login = store.value(key::Login).toString();
    options.password = store.value(key::Password).toString();
    options.loadImages = parseSwitch(store.value(key::Images).toString(), options.loadImages);
    options.refreshBrowser =
        parseSwitch(store.value(key::RefreshBrowser).toString(), options.refreshBrowser);
    if (store.contains(key::Language))
        options.language = store.value(key::Language).toString();
    return options;
}

namespace {

// Writes the values one at a time, so a failure names the value that was not written; gives
// that name and the store's status then.
std::pair<std::optional<QString>, QSettings::Status> writeValues(const StoredOptions &options)
{
    prepareOwnerOnlyFile(fileName());
    QSettings store = openStore();
    const std::pair<QString, QString> values[] = {
        {key::Login, options.login},
        {key::Password, options.password},
        {key::Images, onOff(options.loadImages)},
        {key::RefreshBrowser, onOff(options.refreshBrowser)},
        {key::Language, options.language.value_or(QString())},
    };
    for (const auto &[name, value] : values) {
        store.setValue(name, value);
        store.sync();
        if (store.status() != QSettings::NoError || !store.isWritable())
            return {name, store.status()};
    }
    ownfile::prepare(store.fileName(), ownfile::Mode::OwnerOnly);
    return {std::nullopt, QSettings::NoError};
}

} // namespace

std::optional<QString> write(const StoredOptions &options)
{
    auto [failed, status] = writeValues(options);
    if (failed && status == QSettings::FormatError) {
        // The settings store will not write over a file it cannot parse, so a damaged store
        // (random bytes, a cut line) would refuse every write from then on. What it held could
        // not be read at start either: the options now shown replace it.
        QFile::remove(fileName());
        failed = writeValues(options).first;
    }
    return failed;
}

QString fileName()
{
    return userStoreFolder() + QLatin1String(Organization) + QLatin1Char('/') +
           QLatin1String(Application) + QStringLiteral(".conf");
}

} // namespace storedoptions
