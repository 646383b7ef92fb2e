// Spelling through Hunspell: a word counts as right when any of the loaded dictionaries or the
// user's personal word list accepts it.
#pragma once

#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class Hunspell;

class SpellDictionary
{
public:
    // Finds `languages` (as "ru_RU") in `folder` and reads the personal list, a UTF-8 file with
    // one word a line. A language whose files are missing, or not UTF-8, is left out (see
    // missingLanguages()). The dictionaries themselves, tens of megabytes, load when a word
    // is first looked up, or earlier in the background (loadInBackground).
    SpellDictionary(const QStringList &languages, const QString &personalFile,
                    const QString &folder = defaultFolder());
    ~SpellDictionary();
    SpellDictionary(const SpellDictionary &) = delete;
    SpellDictionary &operator=(const SpellDictionary &) = delete;

    // A longer word is never right (unless the personal list has it).
    static constexpr int MaxWordLength = 1000;
    // A personal list larger than this is not read, and not written over.
    static constexpr qint64 MaxPersonalFileSize = 4 * 1024 * 1024;

    static QString defaultFolder();       // /usr/share/hunspell
    static QString personalFileDefault(); // words.txt in the user's data folder

    QStringList missingLanguages() const { return m_missing; }
    bool isUsable() const { return !m_files.empty(); }

    // Whether the dictionaries are in memory, so that a look-up does not wait for them.
    bool isLoaded() const;
    // Loads them on another thread; `done` runs on the main thread once they are there,
    // unless `context` is gone by then.
    void loadInBackground(QObject *context, std::function<void()> done);

    bool isCorrect(const QString &word) const;
    // Up to `limit` suggestions, those of the first dictionary first, without repeats.
    QStringList suggestions(const QString &word, int limit = 5) const;
    // Adds the word to the personal list and its file; false when the file cannot be written.
    bool addToPersonal(const QString &word, QString *error = nullptr);

private:
    struct Files
    {
        QString aff;
        QString dic;
    };
    struct Loading; // shared with the thread that loads
    // The loaded dictionaries, waiting for a load under way first.
    const std::vector<std::unique_ptr<Hunspell>> &dictionaries() const;

    std::vector<Files> m_files;
    std::shared_ptr<Loading> m_loading;
    QStringList m_missing;
    QString m_personalFile;
    QSet<QString> m_personal;
};
