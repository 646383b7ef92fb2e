/*
 * Image-tag dialogs share one base that builds the picture number, format, caption and
 * natural-size fields and the OK and Cancel row. OK asks the active-memo callback for a memo,
 * inserts the subclass's buildTag() text at its caret and closes. TImageF adds a web preview that
 * follows the number as it is typed. TImageWidthF appends a width row and TImageLinkF a link row
 * to the shared grid.
 */
#include "dialogs/image_dialogs.h"

#include "browser/html_view.h"
#include "dialogs/dialog_parts.h"
#include "editor/highlighting_memo.h"
#include "markup/site.h"
#include "markup/tags.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <limits>

namespace {

// Minimum width in pixels of every field built by namedEdit.
constexpr int FieldWidth = 170;
// Numbers shorter than this get no preview address.
constexpr int ShortestPreviewNumber = 4;

QLineEdit *namedEdit(const char *name, const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(FieldWidth);
    // A field holds the whole of a long selection, not the first 32 767 characters.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

} // namespace

namespace dialogs {

// "123" returns an empty string, so EditIDChange leaves the view alone; "1234" is handed to
// site::imageAddress.
QString ImagePreviewAddress(const QString &number)
{
    // Too long a number has no address either (imageAddress).
    if (number.size() < ShortestPreviewNumber)
        return {};
    return site::imageAddress(number);
}

} // namespace dialogs

// The grid holds rows 0 to 2 (number, format, caption). It and the side-by-side row are kept as
// members so subclass constructors can add rows and columns after this one returns.
ImageDialog::ImageDialog(insertion::ActiveMemo activeMemo, const QString &helpPath, QWidget *parent)
    : QDialog(parent), m_activeMemo(std::move(activeMemo))
{
    auto *Label1 = dialogparts::namedLabel("Label1", QStringLiteral("ID картинки:"), this);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    EditID = namedEdit("EditID", QString(), this);

    auto *Label4 = dialogparts::namedLabel("Label4", QStringLiteral("Формат рисунка:"), this);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setEditable(true);
    // A typed format goes into the tag as typed: never completed to an item, never added as one.
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->setCompleter(nullptr);
    ComboBox2->addItems({QStringLiteral("gif"), QStringLiteral("jpeg"), QStringLiteral("jpg"),
                         QStringLiteral("png")});
    // An editable combo whose text matches an item selects that item, so "jpg" starts selected.
    ComboBox2->setCurrentText(QStringLiteral("jpg"));

    auto *Label7 = dialogparts::namedLabel("Label7", QStringLiteral("Название:"), this);
    Edit1 = namedEdit("Edit1", QString(), this);
    Label1->setBuddy(EditID);
    Label4->setBuddy(ComboBox2);
    Label7->setBuddy(Edit1);

    CheckBox2 = new QCheckBox(QStringLiteral("Оригинальный размер"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));

    const dialogparts::CommandRow commands =
        dialogparts::commandRow(this, helpPath, "Button1", "Button2");
    Button1 = commands.accept;
    Button2 = commands.reject;

    // Subclasses read its rowCount() to place their extra row below the caption.
    m_grid = new QGridLayout;
    m_grid->addWidget(Label1, 0, 0);
    m_grid->addWidget(EditID, 0, 1);
    m_grid->addWidget(Label4, 1, 0);
    m_grid->addWidget(ComboBox2, 1, 1);
    m_grid->addWidget(Label7, 2, 0);
    m_grid->addWidget(Edit1, 2, 1);

    auto *fields = new QVBoxLayout;
    fields->addLayout(m_grid);
    fields->addWidget(CheckBox2);
    fields->addStretch();

    // The fields sit on the left; TImageF adds its preview column to the right of them.
    m_beside = new QHBoxLayout;
    m_beside->addLayout(fields);

    auto *layout = new QVBoxLayout(this);
    // The window takes the layout's size, so widgets added later by subclasses grow it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(m_beside);
    layout->addSpacing(6);
    layout->addLayout(commands.layout);

    connect(Button1, &QPushButton::clicked, this, &ImageDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// The edit text, so a typed format missing from the list is returned too.
QString ImageDialog::format() const
{
    return ComboBox2->currentText();
}
bool ImageDialog::naturalSize() const
{
    return CheckBox2->isChecked();
}
QString ImageDialog::number() const
{
    return EditID->text();
}
QString ImageDialog::caption() const
{
    return Edit1->text();
}

void ImageDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Like the other tag dialogs; the preview's web view otherwise leaves this one at the
    // screen's corner.
    if (!event->spontaneous())
        dialogparts::centreOnScreen(this);
}

// buildTag() is the subclass's. With no callback, or one that returns no memo, nothing is
// inserted, but the dialog still closes as accepted.
void ImageDialog::Button1Click()
{
    if (TMemo *memo = m_activeMemo ? m_activeMemo() : nullptr)
        insertion::caretRule(memo, buildTag());
    accept();
}

TImageF::TImageF(insertion::ActiveMemo activeMemo, QWidget *parent)
    : ImageDialog(std::move(activeMemo), QStringLiteral("/mv?&rid=32&id=60907"), parent)
{
    setObjectName(QStringLiteral("TImageF"));
    setWindowTitle(QStringLiteral("Рисунок"));

    auto *sGroupBox1 = new QGroupBox(QStringLiteral("Просмотр"), this);
    sGroupBox1->setObjectName(QStringLiteral("sGroupBox1"));
    // The preview sits in the "Просмотр" group at a fixed 240 by 180.
    WebBrowser1 = new HtmlView(sGroupBox1);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setFixedSize(240, 180);
    auto *group = new QVBoxLayout(sGroupBox1);
    group->addWidget(WebBrowser1);

    CheckBox1 = new QCheckBox(QStringLiteral("Использовать просмотр"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // Preview starts on; unchecking it stops navigation but keeps the last picture shown.
    CheckBox1->setChecked(true);

    auto *preview = new QVBoxLayout;
    preview->addWidget(sGroupBox1);
    preview->addWidget(CheckBox1);
    besideFields()->addLayout(preview);

    // Every keystroke in the number field may start a navigation.
    connect(EditID, &QLineEdit::textChanged, this, &TImageF::EditIDChange);
}

QString TImageF::buildTag() const
{
    return markup::ImageTag(format(), naturalSize(), number(), caption());
}

void TImageF::EditIDChange()
{
    if (!CheckBox1->isChecked())
        return;
    const QString address = dialogs::ImagePreviewAddress(number());
    if (address.isEmpty())
        return; // the view keeps the picture it shows
    // Stored before navigating, so it holds the last requested address even when Navigate throws.
    m_previewAddress = address;
    try {
        WebBrowser1->Navigate(address);
    } catch (const NavigateError &) {
        // The preview is a convenience: a refused address leaves the view as it was and
        // never stops the user from composing the tag.
    }
}

TImageWidthF::TImageWidthF(insertion::ActiveMemo activeMemo, QWidget *parent)
    : ImageDialog(std::move(activeMemo), QStringLiteral("/mv?rid=32&id=60907"), parent)
{
    setObjectName(QStringLiteral("TImageWidthF"));
    setWindowTitle(QStringLiteral("Рисунок"));

    auto *Label2 = dialogparts::namedLabel("Label2", QStringLiteral("Ширина:"), this);
    // Width starts at "64" and reaches the tag as typed, without a numeric check.
    EditW = namedEdit("EditW", QStringLiteral("64"), this);
    Label2->setBuddy(EditW);
    auto *Label3 = dialogparts::namedLabel("Label3", QStringLiteral("pix"), this);
    auto *width = new QHBoxLayout;
    width->addWidget(EditW, 1);
    width->addWidget(Label3);
    // After the base constructor this is 3, so the width row goes directly under the caption.
    const int row = fieldGrid()->rowCount();
    fieldGrid()->addWidget(Label2, row, 0);
    fieldGrid()->addLayout(width, row, 1);
}

QString TImageWidthF::buildTag() const
{
    return markup::SizedImageTag(format(), naturalSize(), number(), EditW->text(), caption());
}

TImageLinkF::TImageLinkF(insertion::ActiveMemo activeMemo, QWidget *parent)
    : ImageDialog(std::move(activeMemo), QStringLiteral("/mv?rid=32&id=60907"), parent)
{
    setObjectName(QStringLiteral("TImageLinkF"));
    setWindowTitle(QStringLiteral("Рисунок-ссылка"));

    auto *Label2 = dialogparts::namedLabel("Label2", QStringLiteral("Ссылка:"), this);
    Edit2 = namedEdit("Edit2", QStringLiteral("http://"), this);
    Label2->setBuddy(Edit2);
    const int row = fieldGrid()->rowCount();
    fieldGrid()->addWidget(Label2, row, 0);
    fieldGrid()->addWidget(Edit2, row, 1);
}

QString TImageLinkF::buildTag() const
{
    // The link text comes first here, ahead of the shared fields.
    return markup::ImageLinkTag(Edit2->text(), format(), naturalSize(), number(), caption());
}
