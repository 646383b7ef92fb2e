// The one way the program asks the user something or tells them something in a box of its own.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QColorDialog;
class QDialog;
class QFileDialog;
class QWidget;

// What the program asks the user. Made once at start-up and handed to whatever asks, so that
// tests answer with a scripted stand-in. A question without `over` stands over the main window.
class UserPrompts
{
public:
    enum class FileChoice { Open, Save };
    enum class Answer { Save, Discard, Cancel };

    virtual ~UserPrompts() = default;

    // The path chosen in the page open or save dialog, or an empty text for Cancel. `lastName`
    // is the name last chosen in that dialog.
    virtual QString choosePageFile(FileChoice choice, const QString &lastName) = 0;
    // The path chosen for an HTML export that starts at `suggested`; empty for Cancel.
    virtual QString chooseExportFile(const QString &suggested) = 0;
    // The font chosen in the font dialog that opens on `initial`, or nothing for Cancel.
    virtual std::optional<QFont> chooseFont(const QFont &initial) = 0;
    // The colour chosen in the colour dialog that opens on `initial`, or nothing for Cancel.
    virtual std::optional<QColor> chooseColor(const QColor &initial, QWidget *over = nullptr) = 0;
    // The text typed into an input box with an empty field, or nothing for Cancel.
    virtual std::optional<QString> askText(const QString &title, const QString &prompt) = 0;
    // Whether to save changed text before it is discarded.
    virtual Answer askSaveChanges(const QString &question) = 0;
    // A warning that asks `question` with `yes` and Cancel; Cancel is the default.
    virtual bool confirm(const QString &question, const QString &yes) = 0;
    // An information box captioned `title`.
    virtual void inform(const QString &title, const QString &text, QWidget *over = nullptr) = 0;
    // A box with OK and no icon, captioned with the program's name.
    virtual void tell(const QString &text, QWidget *over = nullptr) = 0;
    // The error display: a critical box captioned with the program's name, over the active
    // window when no `over` is given; the text gets its full stop by errordisplay's rule.
    virtual void showError(const QString &text, QWidget *over = nullptr) = 0;
    // Shows one of the program's own windows modally.
    virtual void showModal(QDialog *window) = 0;
};

// The toolkit's dialogs. A child of the main window once that exists: the kept dialogs (the
// page file dialogs, the main window's colour dialog "ColorDialogText") stand over it and
// remember their folder, filter and custom colours between uses.
class DialogUserPrompts : public QObject, public UserPrompts
{
    Q_OBJECT
public:
    explicit DialogUserPrompts(QObject *parent = nullptr) : QObject(parent) {}

    QString choosePageFile(FileChoice choice, const QString &lastName) override;
    QString chooseExportFile(const QString &suggested) override;
    std::optional<QFont> chooseFont(const QFont &initial) override;
    std::optional<QColor> chooseColor(const QColor &initial, QWidget *over = nullptr) override;
    std::optional<QString> askText(const QString &title, const QString &prompt) override;
    Answer askSaveChanges(const QString &question) override;
    bool confirm(const QString &question, const QString &yes) override;
    void inform(const QString &title, const QString &text, QWidget *over = nullptr) override;
    void tell(const QString &text, QWidget *over = nullptr) override;
    void showError(const QString &text, QWidget *over = nullptr) override;
    void showModal(QDialog *window) override;

private:
    // The main window when this is its child, else the active window.
    QWidget *window() const;

    QPointer<QFileDialog> OpenDialog1;
    QPointer<QFileDialog> SaveDialog1;
    QPointer<QColorDialog> ColorDialogText;
};
