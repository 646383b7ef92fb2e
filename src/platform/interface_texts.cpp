/*
 * Holds the program's message texts. A table pairs each Text value, by position, with its key in a
 * language file's [Messages] section and its built-in text. A process-wide array holds the texts
 * in use: it starts as the built-in texts on first access, load replaces every entry from a
 * language file, and text reads from it. Both built-in and loaded texts pass through unescaped, so
 * a backslash followed by n becomes a line break.
 */
#include "platform/interface_texts.h"

#include "platform/ini_file.h"

#include <array>

namespace interfacetexts {
namespace {

// One row of the table; both pointers are string literals that live for the whole program.
struct Entry
{
    const char *key;
    const char *builtIn; // UTF-8
};

// Every lookup indexes this array by the enumerator, so the rows must stay in the order of the
// Text values. A table with more rows than TextCount does not compile.
const std::array<Entry, TextCount> Entries = {{
    {"SaveChanges", "Текст изменён. Сохранить изменения в «%1»?"},
    {"Save", "Сохранить"},
    {"DontSave", "Не сохранять"},
    {"Cancel", "Отмена"},
    {"LossySave", "Знак %1 в строке %2 нельзя записать в кодировке Windows-1251, как и другие "
                  "такие знаки после него.\\n\\nЗаписать текст со знаком «?» вместо каждого из "
                  "них?"},
    {"Write", "Записать"},
    {"Preview", "Предпросмотр"},
    {"AddressRefused", "Адрес «%1» открыть нельзя"},
    {"NoPageBack", "Нет страницы, на которую можно вернуться"},
    {"NoPageForward", "Нет страницы, на которую можно перейти вперёд"},
    {"CannotOpenInBrowser", "Не удалось открыть «%1» в браузере"},
    {"Recovered", "Восстановлен текст, не сохранённый при прошлом завершении программы."},
    {"DiscardRecovered", "Отбросить"},
    {"Keep", "Оставить"},
    {"RecoveredFileChanged", "С тех пор файл «%1» изменён другой программой: перед записью "
                             "поверх него будет задан вопрос."},
    {"RecoveryCopyDamaged", "Копия была повреждена: восстановлено то, что удалось прочесть, "
                            "а сама копия сохранена как «%1»."},
    {"RecoveryCopyTooBig", "Копия несохранённого текста «%1» больше %2 МБ и не восстановлена; "
                           "она оставлена на месте."},
    {"RecoveryCopyUnreadable", "Копию несохранённого текста «%1» прочесть нельзя (%2); она "
                               "оставлена на месте."},
    {"RecoveredInsteadOfPage", "Страница «%1» не открыта, чтобы не заменить восстановленный "
                               "текст."},
    {"RecoveryFolderUnusable", "Папкой «%1» для копий несохранённого текста пользоваться "
                               "нельзя: текст не защищён от сбоя."},
    {"RecoveryCopyNotWritten", "Копию несохранённого текста «%1» записать нельзя: %2. Текст не "
                               "защищён от сбоя."},
    {"Close", "Закрыть"},
    {"RecentMissing", "Файл «%1» не найден. Он убран из списка последних страниц."},
    {"ChangedOutside", "Файл «%1» изменён другой программой."},
    {"DeletedOutside", "Файл «%1» удалён другой программой."},
    {"Reload", "Загрузить заново"},
    {"ReloadQuestion", "Текст изменён. Отбросить изменения и загрузить «%1» заново?"},
    {"OverwriteQuestion",
     "Файл «%1» изменён другой программой. Заменить его текстом из редактора?"},
    {"Overwrite", "Заменить"},
    {"AddWord", "Добавить в словарь"},
    {"NoDictionary", "Словарь языка «%1» не найден. Проверка орфографии на этом языке "
                     "выключена."},
    {"ProblemUnknownTag", "неизвестный тег ^%1^"},
    {"ProblemOpenCaret", "тег не закрыт: в этой строке нет закрывающего ^"},
    {"ProblemWrongParts", "неверное число частей тега: нужно %2"},
    {"ProblemNotANumber", "не число: «%1»"},
    {"ProblemBadColor", "не цвет: «%1» — не название цвета и не шесть шестнадцатеричных цифр"},
    {"ProblemBadAlignment", "выравнивание «%1» не из списка: %2"},
    {"ProblemEmptyReference", "пустая ссылка: нужно %2"},
    {"ProblemBadRunValue", "«%1» не из списка: %2"},
    {"ProblemColorNoHash", "цвет «%1» без «#»: нужно %2"},
    {"ProblemLongImageNumber", "слишком длинный номер картинки: «%1» — больше %2 цифр"},
    {"ProblemCount", "Ошибок в тегах: %1"},
    {"OneLineLength", "Длина: %1"},
    {"SiteViewCaption", "Вид на сайте"},
    {"SectionLinkText", "Рубрика %1"},
    {"FileLinkText", "Файл %1"},
    {"ArticleLinkText", "Статья %1"},
    {"PictureCaption", "Рисунок %1"},
    {"ExportHtmlTitle", "Экспорт в HTML"},
    {"HtmlFiles", "Страницы HTML (*.html *.htm)"},
    {"ExportFailed", "Не удалось записать файл «%1». %2"},
    {"ProblemLine", "Абзац"},
    {"ProblemColumn", "Знак"},
    {"ProblemMessage", "Ошибка"},
    {"ProblemLineHint", "Абзац — строка страницы от разрыва до разрыва строки; строка "
                        "состояния считает строки так, как они видны на экране."},
    {"ProblemColumnHint", "Номер знака в абзаце, считая с 1"},
    {"Untitled", "Без имени.mv"},
    {"PageFiles", "Текстовый файл Mirvale (*.mv)"},
    {"AllFiles", "Все файлы (*)"},
    {"UserLinkTitle", "Ссылка на пользователя"},
    {"UserLinkPrompt", "Login пользователя:"},
    {"SectionLinkTitle", "Ссылка на рубрику"},
    {"SectionLinkPrompt", "ID рубрики:"},
    {"FileLinkTitle", "Ссылка на файл"},
    {"FileLinkPrompt", "ID файла:"},
    {"ArticleLinkTitle", "Ссылка на статью"},
    {"ArticleLinkPrompt", "ID статьи:"},
    {"CannotOpenFile", "Cannot open file \"%1\". %2"},
    {"CannotCreateFile", "Cannot create file \"%1\". %2"},
    {"SearchNotFound", "Search string '%1' not found"},
    {"ReplacedCount", "%1 occurence(s) of '%2' were replaced"},
    {"FindCaption", "Find"},
    {"ReplaceCaption", "Replace"},
    {"PageModified", "Изменена"},
}};

// Language files hold one line per text: "\n" in a text stands for a line break.
QString unescaped(QString text)
{
    // Every occurrence is replaced. The built-in LossySave text holds two in a row, which become a
    // blank line between its two sentences.
    return text.replace(QLatin1String("\\n"), QLatin1String("\n"));
}

std::array<QString, TextCount> &current()
{
    // Built on the first call from the built-in texts, so text gives them even if load is never
    // called. load then overwrites this same array in place.
    static std::array<QString, TextCount> texts = [] {
        std::array<QString, TextCount> all;
        for (int i = 0; i < TextCount; ++i)
            all[i] = builtIn(Text(i));
        return all;
    }();
    return texts;
}

} // namespace

QString text(Text which)
{
    return current()[which];
}

QString keyOf(Text which)
{
    // Keys are plain ASCII, so Latin-1 reads them unchanged.
    return QString::fromLatin1(Entries[which].key);
}

QString builtIn(Text which)
{
    // Decoded afresh on each call: the UTF-8 literal becomes a QString before the escape is
    // replaced.
    return unescaped(QString::fromUtf8(Entries[which].builtIn));
}

void load(const IniFile &languageFile)
{
    // IniFile compares section names without case, so [messages] matches as well.
    const QString section = QStringLiteral("Messages");
    // readString gives an empty string for a missing key, and a value of blanks alone falls back
    // too. For example, with no Save key the value is empty and the entry becomes
    // builtIn(SaveButton). A second load therefore resets each key the new file lacks to the
    // built-in text, not to the earlier file's text.
    for (int i = 0; i < TextCount; ++i) {
        const QString value = languageFile.readString(section, QLatin1String(Entries[i].key));
        // A missing or blank text would leave a question or a button without words.
        current()[i] = value.trimmed().isEmpty() ? builtIn(Text(i)) : unescaped(value);
    }
}

} // namespace interfacetexts
