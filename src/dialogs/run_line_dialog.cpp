/*
 * Builds a dialog that composes a running-line tag from a text, a type, two colours, a direction
 * and a loop count, and on OK inserts it at the caret of the text area that ActiveMemo returns.
 * Two ColorConverters mirror the colour buttons: each colorChanged signal rewrites one, and both
 * are rewritten again just before insertion. tag() reads every field live, taking the combo boxes'
 * current text so a typed word goes into the tag as it stands. The dialog recentres itself on each
 * show.
 */
#include "dialogs/run_line_dialog.h"

#include "dialogs/dialog_parts.h"
#include "editor/highlighting_memo.h"
#include "markup/tags.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

using dialogparts::fieldLabel;

TRunLineF::TRunLineF(insertion::ActiveMemo activeMemo, UserPrompts &prompts, QWidget *parent)
    : QDialog(parent), ActiveMemo(std::move(activeMemo))
{
    setObjectName(QStringLiteral("TRunLineF"));
    setWindowTitle(QStringLiteral("Бегущая строка"));

    EditText = new QLineEdit(this);
    EditText->setObjectName(QStringLiteral("EditText"));
    // Lifts QLineEdit's default limit of 32767 characters, which would otherwise cut a long
    // selection short.
    EditText->setMaxLength(std::numeric_limits<int>::max()); // the whole of a long selection
    EditText->setMinimumWidth(240);

    ComboBoxType = new QComboBox(this);
    ComboBoxType->setObjectName(QStringLiteral("ComboBoxType"));
    ComboBoxType->setEditable(true);
    // A typed word goes into the tag as typed: never completed to an item, never added as one.
    ComboBoxType->setCompleter(nullptr);
    ComboBoxType->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxType->addItems(
        {QStringLiteral("Alternate"), QStringLiteral("Scroll"), QStringLiteral("Slide")});
    // Index 1 makes "Scroll" the starting type.
    ComboBoxType->setCurrentIndex(1);

    ColText = new ColorDropDownButton(colorbutton::AutomaticColor, prompts, this);
    ColText->setObjectName(QStringLiteral("ColText"));
    ColBg = new ColorDropDownButton(markup::ColorConverter::white().RGBColor, prompts, this);
    ColBg->setObjectName(QStringLiteral("ColBg"));

    ComboBoxPosition = new QComboBox(this);
    ComboBoxPosition->setObjectName(QStringLiteral("ComboBoxPosition"));
    ComboBoxPosition->setEditable(true);
    ComboBoxPosition->setCompleter(nullptr);
    ComboBoxPosition->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxPosition->addItems({QStringLiteral("left"), QStringLiteral("right")});
    ComboBoxPosition->setCurrentIndex(0);

    // The loop count stays text and goes into the tag as typed.
    EditLoop = new QLineEdit(QStringLiteral("100"), this);
    EditLoop->setObjectName(QStringLiteral("EditLoop"));

    const dialogparts::CommandRow commands = dialogparts::commandRow(
        this, QStringLiteral("/textdetailed?rid=32&text_id=311655"), "Button1", "Button2");
    // Both buttons come from commandRow, which also supplies the layout added below the form.
    Button1 = commands.accept;
    Button2 = commands.reject;

    auto *form = new QFormLayout;
    form->addRow(fieldLabel("Label6", QStringLiteral("Текст:"), EditText), EditText);
    form->addRow(fieldLabel("Label1", QStringLiteral("Тип бегущей строки:"), ComboBoxType),
                 ComboBoxType);
    QLabel *textColor = fieldLabel("Label2", QStringLiteral("Цвет текста:"), ColText);
    form->addRow(textColor, ColText);
    QLabel *groundColor = fieldLabel("Label3", QStringLiteral("Цвет фона:"), ColBg);
    form->addRow(groundColor, ColBg);
    form->addRow(fieldLabel("Label4", QStringLiteral("Направление:"), ComboBoxPosition),
                 ComboBoxPosition);
    form->addRow(fieldLabel("Label5", QStringLiteral("Продолжительность:"), EditLoop), EditLoop);
    // A button is not named by its label as a field is: it takes the label's text as its name.
    ColText->setAccessibleName(textColor->text());
    ColBg->setAccessibleName(groundColor->text());

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addLayout(commands.layout);
    // The dialog is held at its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The colour texts follow the buttons as they change, so nothing needs to poll them.
    connect(ColText, &ColorDropDownButton::colorChanged, this,
            [this](qint32 value) { markup::ColorToHtml(RGBToHTML1, value); });
    connect(ColBg, &ColorDropDownButton::colorChanged, this,
            [this](qint32 value) { markup::ColorToHtml(RGBToHTML2, value); });
    connect(Button1, &QPushButton::clicked, this, &TRunLineF::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TRunLineF::Button2Click);
    // Fills both converters from the buttons' starting colours, since the colorChanged handlers
    // above run only when a colour changes.
    refreshConverters();
}

void TRunLineF::refreshConverters()
{
    // The HTMLColor fields written here are what tag() reads, so this must run before any tag is
    // built.
    markup::ColorToHtml(RGBToHTML1, ColText->colorValue());
    markup::ColorToHtml(RGBToHTML2, ColBg->colorValue());
}

QString TRunLineF::tag() const
{
    // RunningLineTag takes its arguments in a different order from the form: type, background,
    // direction, loop, text colour, text.
    return markup::RunningLineTag(ComboBoxType->currentText(), RGBToHTML2.HTMLColor,
                                  ComboBoxPosition->currentText(), EditLoop->text(),
                                  RGBToHTML1.HTMLColor, EditText->text());
}

void TRunLineF::Button1Click()
{
    // A system colour is written with its digits of this moment, also when the desktop's
    // colours changed after it was chosen.
    refreshConverters();
    // With no ActiveMemo, or one that returns null, nothing is inserted, but the dialog still
    // closes as accepted.
    if (TMemo *memo = ActiveMemo ? ActiveMemo() : nullptr)
        insertion::caretRule(memo, tag());
    accept();
}

void TRunLineF::Button2Click()
{
    reject();
}

void TRunLineF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on every show, so a dialog the user moved comes back to the centre the next time it
    // opens.
    dialogparts::centreOnScreen(this);
}
