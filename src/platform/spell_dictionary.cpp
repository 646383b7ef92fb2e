#include "platform/spell_dictionary.h"

#include "platform/interface_texts.h"
#include "platform/line_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include <hunspell.hxx>

namespace {

// Hunspell reads the affix file's SET line; every dictionary Debian ships for the two
// languages is UTF-8, and any other is left out rather than fed mangled words. Read here
// before loading, so that a language left out is known at once.
bool isUtf8(const QString &affixFile)
{
    QFile file(affixFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith("SET") && line.size() > 3 && (line[3] == ' ' || line[3] == '\t'))
            return line.mid(4).trimmed().toUpper() == "UTF-8";
    }
    return false; // Hunspell's default is ISO 8859-1
}

bool isUtf8(Hunspell &dictionary)
{
    const std::string encoding = dictionary.get_dict_encoding();
    return encoding == "UTF-8" || encoding == "utf-8";
}

// The words of a personal list file: one a line, UTF-8; none when it cannot be read. *status
// tells a list that is there but cannot be read from one that is missing.
QSet<QString> readWords(const QString &path, ownfile::Status *status = nullptr)
{
    QSet<QString> words;
    for (const QByteArray &line :
         linefile::read(path, SpellDictionary::MaxPersonalFileSize, status)) {
        const QString word = QString::fromUtf8(line).trimmed();
        if (!word.isEmpty())
            words.insert(word);
    }
    return words;
}

} // namespace

// What the loading thread hands over: the dictionaries once they are in memory.
struct SpellDictionary::Loading
{
    std::mutex mutex;
    std::condition_variable ready;
    bool started = false;
    bool done = false;
    std::vector<std::unique_ptr<Hunspell>> dictionaries;

    static std::vector<std::unique_ptr<Hunspell>> load(const std::vector<Files> &files)
    {
        std::vector<std::unique_ptr<Hunspell>> loaded;
        for (const Files &f : files) {
            auto dictionary = std::make_unique<Hunspell>(QFile::encodeName(f.aff).constData(),
                                                         QFile::encodeName(f.dic).constData());
            if (isUtf8(*dictionary))
                loaded.push_back(std::move(dictionary));
        }
        return loaded;
    }
};

QString SpellDictionary::defaultFolder()
{
    return QStringLiteral("/usr/share/hunspell");
}

QString SpellDictionary::personalFileDefault()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/words.txt");
}

SpellDictionary::SpellDictionary(const QStringList &languages, const QString &personalFile,
                                 const QString &folder)
    : m_loading(std::make_shared<Loading>()), m_personalFile(personalFile)
{
    for (const QString &language : languages) {
        const QString aff = folder + QLatin1Char('/') + language + QStringLiteral(".aff");
        const QString dic = folder + QLatin1Char('/') + language + QStringLiteral(".dic");
        if (!QFileInfo(aff).isFile() || !QFileInfo(dic).isFile() || !isUtf8(aff))
            m_missing << language;
        else
            m_files.push_back({aff, dic});
    }
    m_personal = readWords(m_personalFile);
}

SpellDictionary::~SpellDictionary()
{
    // A load under way finishes on its own; what it loaded goes with its last owner.
}

bool SpellDictionary::isLoaded() const
{
    const std::lock_guard lock(m_loading->mutex);
    return m_loading->done;
}

void SpellDictionary::loadInBackground(QObject *context, std::function<void()> done)
{
    const QPointer<QObject> guard(context);
    const auto tell = [guard, done = std::move(done)] {
        // On the main thread, where the context lives and is checked.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, done] {
                if (guard)
                    done();
            },
            Qt::QueuedConnection);
    };
    {
        const std::lock_guard lock(m_loading->mutex);
        if (m_loading->done) {
            tell();
            return;
        }
        if (m_loading->started) {
            // Told when the load under way ends, from a thread that waits for it.
            QThreadPool::globalInstance()->start([loading = m_loading, tell] {
                std::unique_lock wait(loading->mutex);
                loading->ready.wait(wait, [&] { return loading->done; });
                tell();
            });
            return;
        }
        m_loading->started = true;
    }
    QThreadPool::globalInstance()->start([loading = m_loading, files = m_files, tell] {
        auto loaded = Loading::load(files);
        {
            const std::lock_guard lock(loading->mutex);
            loading->dictionaries = std::move(loaded);
            loading->done = true;
        }
        loading->ready.notify_all();
        tell();
    });
}

const std::vector<std::unique_ptr<Hunspell>> &SpellDictionary::dictionaries() const
{
    std::unique_lock lock(m_loading->mutex);
    if (!m_loading->done) {
        if (m_loading->started) {
            m_loading->ready.wait(lock, [this] { return m_loading->done; });
        } else {
            m_loading->started = true;
            lock.unlock();
            auto loaded = Loading::load(m_files);
            lock.lock();
            m_loading->dictionaries = std::move(loaded);
            m_loading->done = true;
            m_loading->ready.notify_all();
        }
    }
    // Never changed again once done: read without the lock from here on.
    return m_loading->dictionaries;
}

bool SpellDictionary::isCorrect(const QString &word) const
{
    if (m_personal.contains(word))
        return true;
    // Hunspell turns down every word of more than a few hundred bytes; a pasted blob of a
    // megabyte is not copied to be told so.
    if (word.size() > MaxWordLength)
        return false;
    const std::string bytes = word.toStdString();
    for (const auto &dictionary : dictionaries()) {
        if (dictionary->spell(bytes))
            return true;
    }
    return false;
}

QStringList SpellDictionary::suggestions(const QString &word, int limit) const
{
    QStringList list;
    const std::string bytes = word.toStdString();
    for (const auto &dictionary : dictionaries()) {
        for (const std::string &suggestion : dictionary->suggest(bytes)) {
            const QString text = QString::fromStdString(suggestion);
            if (!list.contains(text))
                list << text;
            if (list.size() >= limit)
                return list;
        }
    }
    return list;
}

bool SpellDictionary::addToPersonal(const QString &word, QString *error)
{
    if (word.trimmed().isEmpty() || m_personal.contains(word))
        return true;
    if (m_personalFile.isEmpty()) { // no list file: the word counts for this run only
        m_personal.insert(word);
        return true;
    }
    // Read again first: another instance may have added words since this one started.
    ownfile::Status status;
    const QSet<QString> stored = readWords(m_personalFile, &status) + m_personal;
    // A list that is there but cannot be read (too large, no permission) is not written over.
    if (status == ownfile::Status::TooLarge || status == ownfile::Status::Failed) {
        QString reason;
        ownfile::inspect(m_personalFile, MaxPersonalFileSize, &reason);
        if (error)
            *error =
                interfacetexts::text(interfacetexts::CannotOpenFile).arg(m_personalFile, reason);
        return false;
    }
    QList<QByteArray> lines;
    for (const QString &entry : stored)
        lines << entry.toUtf8();
    lines << word.toUtf8();
    std::sort(lines.begin(), lines.end());
    QDir().mkpath(QFileInfo(m_personalFile).absolutePath());
    if (!linefile::write(m_personalFile, lines, error))
        return false;
    m_personal = stored;
    m_personal.insert(word);
    return true;
}
