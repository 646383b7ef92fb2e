// The program's questions answered from a script: one queue of answers per kind of question,
// and a record of what was asked. A question with no answer left gets its Cancel answer, or
// goes to `fallback` (the real dialogs, for tests that drive them). Errors are only recorded,
// never shown: no test blocks on an error box.
#pragma once

#include "platform/error_display.h"
#include "platform/user_prompts.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class ScriptedPrompts : public UserPrompts
{
public:
    // --- Answers, taken first in first out.
    QStringList pageFiles;
    QStringList exportFiles;
    QList<std::optional<QFont>> fonts;
    QList<std::optional<QColor>> colors;
    QList<std::optional<QString>> texts;
    QList<Answer> saveAnswers;
    QList<bool> confirmations;

    // --- What was asked, in order.
    QList<FileChoice> pageFilesAsked;
    QStringList pageFilesProposed; // the names the file dialogs opened on
    QStringList exportsAsked;      // the suggested paths
    QList<QFont> fontsAsked;       // the fonts the dialog opened on
    QList<QColor> colorsAsked;
    QStringList textTitles;       // input boxes: their titles
    QStringList textsAsked;       // and their prompts
    QStringList saveQuestions;    // askSaveChanges
    QStringList confirmQuestions; // confirm
    QStringList informTitles;     // information boxes: their titles
    QStringList informed;         // and their texts
    QStringList told;             // the texts of plain message boxes
    QStringList errors;           // the error display's texts, as it shows them
    QList<QDialog *> modalsShown;

    UserPrompts *fallback = nullptr;

    QString choosePageFile(FileChoice choice, const QString &lastName) override
    {
        pageFilesAsked << choice;
        pageFilesProposed << lastName;
        if (pageFiles.isEmpty())
            return fallback ? fallback->choosePageFile(choice, lastName) : QString();
        return pageFiles.takeFirst();
    }
    QString chooseExportFile(const QString &suggested) override
    {
        exportsAsked << suggested;
        if (exportFiles.isEmpty())
            return fallback ? fallback->chooseExportFile(suggested) : QString();
        return exportFiles.takeFirst();
    }
    std::optional<QFont> chooseFont(const QFont &initial) override
    {
        fontsAsked << initial;
        if (fonts.isEmpty())
            return fallback ? fallback->chooseFont(initial) : std::nullopt;
        return fonts.takeFirst();
    }
    std::optional<QColor> chooseColor(const QColor &initial, QWidget *over) override
    {
        colorsAsked << initial;
        if (colors.isEmpty())
            return fallback ? fallback->chooseColor(initial, over) : std::nullopt;
        return colors.takeFirst();
    }
    std::optional<QString> askText(const QString &title, const QString &prompt) override
    {
        textTitles << title;
        textsAsked << prompt;
        if (texts.isEmpty())
            return fallback ? fallback->askText(title, prompt) : std::nullopt;
        return texts.takeFirst();
    }
    Answer askSaveChanges(const QString &question) override
    {
        saveQuestions << question;
        if (saveAnswers.isEmpty())
            return fallback ? fallback->askSaveChanges(question) : Answer::Cancel;
        return saveAnswers.takeFirst();
    }
    bool confirm(const QString &question, const QString &yes) override
    {
        confirmQuestions << question;
        if (confirmations.isEmpty())
            return fallback ? fallback->confirm(question, yes) : false;
        return confirmations.takeFirst();
    }
    void inform(const QString &title, const QString &text, QWidget *over) override
    {
        informTitles << title;
        informed << text;
        if (fallback)
            fallback->inform(title, text, over);
    }
    void tell(const QString &text, QWidget *over) override
    {
        told << text;
        if (fallback)
            fallback->tell(text, over);
    }
    void showError(const QString &text, QWidget *over) override
    {
        Q_UNUSED(over);
        errors << errordisplay::withFullStop(text);
    }
    void showModal(QDialog *window) override
    {
        modalsShown << window;
        if (fallback)
            fallback->showModal(window);
    }
};
