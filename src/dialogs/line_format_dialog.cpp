/*
 * Composes a line-format tag from a text, an alignment and background and text colours, then
 * inserts it at the active memo's caret. Each combo or picker change is turned into a word or HTML
 * colour and stored; tag() joins the stored values with the text as it stands when OK is pressed.
 * Values never touched keep their defaults.
 */
#include "dialogs/line_format_dialog.h"

#include "dialogs/dialog_parts.h"
#include "editor/highlighting_memo.h"
#include "markup/tags.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

#include <limits>

namespace {
// The alignment words by the position of the list's entries; the captions may be relabelled,
// the words go into the tag.
constexpr std::array<const char *, 4> AlignmentWords = {"left", "center", "right", "justify"};
} // namespace

TFormatF::TFormatF(insertion::ActiveMemo activeMemo, UserPrompts &prompts, QWidget *parent)
    : QDialog(parent), ActiveMemo(std::move(activeMemo))
{
    setObjectName(QStringLiteral("TFormatF"));
    setWindowTitle(QStringLiteral("Формат строки..."));

    auto *sLabel1 = new QLabel(QStringLiteral("Текст:"), this);
    sLabel1->setObjectName(QStringLiteral("sLabel1"));
    sEdit1 = new QLineEdit(this);
    sEdit1->setObjectName(QStringLiteral("sEdit1"));
    sEdit1->setMaxLength(std::numeric_limits<int>::max()); // the whole of a long selection
    sEdit1->setMinimumWidth(240);

    auto *sLabel2 = new QLabel(QStringLiteral("Выравнивание:"), this);
    sLabel2->setObjectName(QStringLiteral("sLabel2"));
    sComboBox1 = new QComboBox(this);
    sComboBox1->setObjectName(QStringLiteral("sComboBox1"));
    sComboBox1->addItems({QStringLiteral("По левому краю"), QStringLiteral("По центру"),
                          QStringLiteral("По правому краю"), QStringLiteral("По ширине")});
    // No entry is shown at first. The signal is connected only later, so FormatAlign keeps its
    // default until the user picks.
    sComboBox1->setCurrentIndex(-1);

    // Starts at the RGB of the same white that JvRGBToHTML1 starts with, so the picker and its
    // converter agree.
    sColorSelect1 = new ColorPickerButton(QStringLiteral("Цвет фона"),
                                          markup::ColorConverter::white().RGBColor, prompts, this);
    sColorSelect1->setObjectName(QStringLiteral("sColorSelect1"));
    sColorSelect2 = new ColorPickerButton(QStringLiteral("Цвет текста"), 0, prompts, this);
    sColorSelect2->setObjectName(QStringLiteral("sColorSelect2"));

    // commandRow returns accept and reject in that order, so sButton2 is OK and sButton1 is
    // Cancel.
    const dialogparts::CommandRow commands = dialogparts::commandRow(
        this, QStringLiteral("/mv?rid=32&id=146822"), "sButton2", "sButton1");
    sButton2 = commands.accept;
    sButton1 = commands.reject;

    auto *form = new QFormLayout;
    sLabel1->setBuddy(sEdit1);
    sLabel2->setBuddy(sComboBox1);
    form->addRow(sLabel1, sEdit1);
    form->addRow(sLabel2, sComboBox1);

    auto *colors = new QHBoxLayout;
    colors->addWidget(sColorSelect1);
    colors->addWidget(sColorSelect2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(colors);
    layout->addSpacing(6);
    layout->addLayout(commands.layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(sComboBox1, &QComboBox::currentIndexChanged, this, &TFormatF::sComboBox1Change);
    connect(sColorSelect1, &ColorPickerButton::colorChanged, this, &TFormatF::sColorSelect1Change);
    connect(sColorSelect2, &ColorPickerButton::colorChanged, this, &TFormatF::sColorSelect2Change);
    connect(sButton2, &QPushButton::clicked, this, &TFormatF::sButton2Click);
    connect(sButton1, &QPushButton::clicked, this, &TFormatF::sButton1Click);
}

// Only the text is read from a widget; alignment and colours come from the fields the change
// handlers set.
QString TFormatF::tag() const
{
    return markup::LineFormatTag(FormatAlign, FormatBgColor, FormatTextColor, sEdit1->text());
}

// Index 1 gives "center" and 3 gives "justify"; -1 or any other out-of-range index leaves the
// previous word.
void TFormatF::sComboBox1Change(int index)
{
    if (index >= 0 && index < int(AlignmentWords.size()))
        FormatAlign = QLatin1String(AlignmentWords[index]);
}

// The converter keeps its state between calls; only its HTMLColor result is copied into the tag
// value.
void TFormatF::sColorSelect1Change(qint32 value)
{
    markup::ColorToHtml(JvRGBToHTML1, value);
    FormatBgColor = JvRGBToHTML1.HTMLColor;
}

void TFormatF::sColorSelect2Change(qint32 value)
{
    markup::ColorToHtml(JvRGBToHTML2, value);
    FormatTextColor = JvRGBToHTML2.HTMLColor;
}

// Without a memo from the callback the dialog still closes as accepted.
void TFormatF::sButton2Click()
{
    if (TMemo *memo = ActiveMemo ? ActiveMemo() : nullptr)
        insertion::caretRule(memo, tag());
    accept();
}

void TFormatF::sButton1Click()
{
    reject();
}

// Recentres on every show, including ones the window system sends.
void TFormatF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    dialogparts::centreOnScreen(this);
}
