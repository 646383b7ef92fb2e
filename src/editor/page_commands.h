// The main window's commands on the page as a document and as text: files, editing, search,
// font, word wrap, read-only and Convert, all acting on the active text area.
#pragma once

#include "editor/insertion.h"
#include "platform/user_prompts.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class FindDialog;
class QWidget;
class ReplaceDialog;
class TFinishF;
class TMemo;

class PageCommands : public QObject
{
    Q_OBJECT
public:
    // The untitled page name "Без имени.mv".
    static QString untitledName();
    static QString applicationTitle();
    // The font the font dialog offers at its first opening: fonts::textArea().
    static QFont designFont();

    // The user is asked through `prompts`; `window` parents the find and replace dialogs.
    PageCommands(insertion::ActiveMemo activeMemo, UserPrompts &prompts, QWidget *window);
    ~PageCommands() override;

    QString pageFileName() const { return PageFileName; }
    bool isUntitled() const;
    // The main window's caption: the page name without its folder, " - ", the title.
    QString caption() const;

    FindDialog *findDialog();
    ReplaceDialog *replaceDialog();
    TFinishF *finishWindow();
    // The conversion result window is one of the windows created at start-up; until it is
    // given, Convert makes its own.
    void setFinishWindow(TFinishF *window);
    QFont fontDialogFont() const { return m_fontDialogFont; }

    using FileChoice = UserPrompts::FileChoice;
    using Answer = UserPrompts::Answer;
    // Whether the page file may be written over; asked before every write. Always yes unless
    // the owner knows better (another program changed the file since it was read): a rule of
    // the document's owner, which asks the user itself when it must.
    std::function<bool(const QString &path)> mayOverwrite;

    // Before text is discarded: when the text area changed since it was last opened, saved or
    // emptied by New, asks whether to save it. False when the user cancels or the save fails.
    bool confirmDiscard(TMemo *memo);

    // The parts of the file commands, on a given text area.
    bool openFile(const QString &path); // into the active text area
    bool openFileInto(TMemo *memo, const QString &path);
    // The page name a recovered text had; an empty name makes the page untitled.
    void restorePageFileName(const QString &name);
    bool savePage(TMemo *memo); // Save: to PageFileName, or Save as when untitled
    bool savePageAs(TMemo *memo);
    bool writePage(TMemo *memo, const QString &path);

public slots:
    void new1Click();
    void open1Click();
    void save1Click();
    void saveas1Click();
    void undo1Click();
    // Takes back what the last Undo took back, in the active text area.
    void redo1Click();
    void cut1Click();
    void copy1Click();
    void paste1Click();
    void delete1Click();
    void clear1Click();
    void selectall1Click();
    void CopyAll1Click();
    void find1Click();
    void findnext1Click();
    void replace1Click();
    void font1Click();
    void WordWrap1Click();
    void readonly1Click(bool ticked);
    void Convert1Click();

signals:
    // PageFileName changed: the caption and status panel 0 follow it.
    void pageFileNameChanged(const QString &pageFileName);
    // The active text area's word wrap after Перенос по словам: the item's tick follows it.
    void wordWrapChanged(bool on);
    // The text of this text area now stands in the page file.
    void pageWritten(TMemo *memo, const QString &text);
    // The file at `path` was just read or written and holds these bytes.
    void pageFileSynced(const QString &path, const QByteArray &bytes);

protected:
    // A new language renames an untitled page.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TMemo *active() const;
    void setPageFileName(const QString &name);

    insertion::ActiveMemo m_activeMemo;
    UserPrompts &m_prompts;
    QPointer<QWidget> m_window;
    QString PageFileName;
    bool m_untitled = true; // the untitled name follows the language, so it is no test of this
    QString m_lastOpenName;
    QString m_lastSaveName;
    QFont m_fontDialogFont;
    QPointer<FindDialog> JvFindReplace1;
    QPointer<ReplaceDialog> JvFindReplace2;
    QPointer<TFinishF> m_finishWindow;
};
