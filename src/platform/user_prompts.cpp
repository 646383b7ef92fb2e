/*
 * Implements the prompts with Qt's dialogs. Each method runs a dialog modally over window() and
 * turns the outcome into an empty string, nullopt, an Answer or a bool. The two page file dialogs
 * and the colour dialog with no `over` are built on first use and kept in QPointer members, so
 * later calls get the same dialog back with the state it kept. If such a dialog is destroyed, its
 * pointer turns null and the next call builds a new one. Message boxes and the input box are made
 * afresh for each call, captioned with errordisplay's application title.
 */
#include "platform/user_prompts.h"

#include "platform/error_display.h"
#include "platform/interface_texts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <limits>

namespace {

QString uiText(interfacetexts::Text which)
{
    return interfacetexts::text(which);
}

QString title()
{
    return QString::fromLatin1(errordisplay::ApplicationTitle);
}

QStringList pageFileFilters()
{
    // "*" rather than "*.*": on Linux many files have no extension, and "all files" means all.
    return {uiText(interfacetexts::PageFilesFilter), uiText(interfacetexts::AllFilesFilter)};
}

} // namespace

QWidget *DialogUserPrompts::window() const
{
    if (auto *main = qobject_cast<QWidget *>(parent()))
        return main;
    return QApplication::activeWindow();
}

QString DialogUserPrompts::choosePageFile(FileChoice choice, const QString &lastName)
{
    // A reference to the member itself, so that the dialog created below is stored in OpenDialog1
    // or SaveDialog1 and found again on the next call for the same choice.
    QPointer<QFileDialog> &dialog = choice == FileChoice::Open ? OpenDialog1 : SaveDialog1;
    if (!dialog) {
        // Parented to the window of the first use; when that widget deletes it, the QPointer
        // clears and the branch runs again.
        dialog = new QFileDialog(window());
        dialog->setObjectName(choice == FileChoice::Open ? QStringLiteral("OpenDialog1")
                                                         : QStringLiteral("SaveDialog1"));
        dialog->setNameFilters(pageFileFilters());
        if (choice == FileChoice::Open) {
            dialog->setAcceptMode(QFileDialog::AcceptOpen);
            dialog->setFileMode(QFileDialog::ExistingFile);
        } else {
            dialog->setAcceptMode(QFileDialog::AcceptSave);
            dialog->setFileMode(QFileDialog::AnyFile);
            // The save dialog adds ".mv" to a typed name that has no suffix.
            dialog->setDefaultSuffix(QStringLiteral("mv"));
        }
    }
    // Set on every call: a kept dialog would otherwise open on whichever filter was chosen last
    // time.
    dialog->selectNameFilter(pageFileFilters().first());
    if (!lastName.isEmpty())
        dialog->selectFile(lastName);
    // Cancel and closing the dialog both give Rejected; the emptiness check keeps first() from
    // running on an empty list.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().first();
}

QString DialogUserPrompts::chooseExportFile(const QString &suggested)
{
    // The file dialog asks before replacing a file.
    return QFileDialog::getSaveFileName(window(), uiText(interfacetexts::ExportHtmlTitle),
                                        suggested, uiText(interfacetexts::HtmlFiles));
}

std::optional<QFont> DialogUserPrompts::chooseFont(const QFont &initial)
{
    bool ok = false;
    // On Cancel `ok` stays false and the returned font is just `initial`, so only `ok` tells the
    // two apart.
    const QFont font = QFontDialog::getFont(&ok, initial, window());
    if (!ok)
        return std::nullopt;
    return font;
}

std::optional<QColor> DialogUserPrompts::chooseColor(const QColor &initial, QWidget *over)
{
    // With `over`, a one-off dialog opens over that widget and shares nothing with the kept one;
    // Cancel gives an invalid colour, which becomes nullopt.
    if (over) {
        const QColor chosen = QColorDialog::getColor(initial, over);
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    }
    if (!ColorDialogText) {
        ColorDialogText = new QColorDialog(window());
        ColorDialogText->setObjectName(QStringLiteral("ColorDialogText"));
        // Qt's own dialog always shows the custom colours; a desktop portal might not.
        ColorDialogText->setOption(QColorDialog::DontUseNativeDialog);
    }
    // Set on every call, so the kept dialog opens on `initial` rather than on the colour chosen
    // last time.
    ColorDialogText->setCurrentColor(initial);
    if (ColorDialogText->exec() != QDialog::Accepted)
        return std::nullopt;
    return ColorDialogText->selectedColor();
}

std::optional<QString> DialogUserPrompts::askText(const QString &title, const QString &prompt)
{
    QInputDialog box(window());
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(QString());
    // A pasted value goes into the tag whole, not cut at the field's default 32 767 characters.
    if (auto *field = box.findChild<QLineEdit *>())
        field->setMaxLength(std::numeric_limits<int>::max());
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(uiText(interfacetexts::CancelButton)); // the interface's language
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

UserPrompts::Answer DialogUserPrompts::askSaveChanges(const QString &question)
{
    // No standard buttons: the three added below carry roles, and the answer is read from which of
    // them was clicked, not from exec()'s result.
    QMessageBox box(QMessageBox::Warning, title(), question, QMessageBox::NoButton, window());
    QPushButton *save = box.addButton(uiText(interfacetexts::SaveButton), QMessageBox::AcceptRole);
    QPushButton *discard =
        box.addButton(uiText(interfacetexts::DiscardButton), QMessageBox::DestructiveRole);
    QPushButton *cancel =
        box.addButton(uiText(interfacetexts::CancelButton), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Enter picks Save and Escape picks Cancel.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return Answer::Save;
    if (box.clickedButton() == discard)
        return Answer::Discard;
    // Anything but Save or Discard, Escape and closing the box included, counts as Cancel.
    return Answer::Cancel;
}

bool DialogUserPrompts::confirm(const QString &question, const QString &yes)
{
    QMessageBox box(QMessageBox::Warning, title(), question, QMessageBox::NoButton, window());
    QPushButton *yesButton = box.addButton(yes, QMessageBox::AcceptRole);
    QPushButton *cancel =
        box.addButton(uiText(interfacetexts::CancelButton), QMessageBox::RejectRole);
    // Both Enter and Escape land on Cancel, so only a click on `yes` confirms.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == yesButton;
}

void DialogUserPrompts::inform(const QString &title, const QString &text, QWidget *over)
{
    QMessageBox::information(over ? over : window(), title, text);
}

void DialogUserPrompts::tell(const QString &text, QWidget *over)
{
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Ok, over ? over : window());
    box.exec();
}

void DialogUserPrompts::showError(const QString &text, QWidget *over)
{
    // Unlike the other boxes, this one falls back to the active window instead of window(), so an
    // error stands over whichever window is in front.
    QMessageBox::critical(over ? over : QApplication::activeWindow(), title(),
                          errordisplay::withFullStop(text));
}

void DialogUserPrompts::showModal(QDialog *window)
{
    // The dialog's result is not returned; the caller reads it from the dialog.
    window->exec();
}
