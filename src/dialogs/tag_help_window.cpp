/*
 * Shows a modeless reference window listing sample tags beside a rendering of their effect. Each
 * entry is a "sample - display" string; TagHelpList keeps the raw entry in Qt::UserRole, and
 * EntryDelegate turns it through richText into a fresh QTextDocument for every paint.
 * prepareDocument and documentOrigin are shared by painting, size hints and anchorAt, so a link is
 * found exactly where it is drawn. THelpTagF sizes the list to show every row, copies the selected
 * row's sample into sEdit1, and inserts that text into the active text area on a double click or
 * shortcut. A timer flips blink visibility only while the window is shown.
 */
#include "dialogs/tag_help_window.h"

#include "editor/highlighting_memo.h"
#include "markup/site.h"
#include "platform/accessible_names.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <limits>

namespace taghelp {

namespace {

// The name under which picture() is registered as a document resource; the image entry's img src
// uses the same name, so the two must match.
const QString PictureName = QStringLiteral("109.bmp");
constexpr int EntryHeight = 16; // pixels per entry, more only when the font needs it
constexpr int TextPadding = 3;
constexpr int BlinkInterval = 500; // milliseconds

// A space becomes a fixed space outside the tags: the list keeps runs of spaces and never
// wraps an entry.
QString keepSpaces(const QString &html)
{
    QString out;
    // Only an estimate: each replaced space grows from one character to six.
    out.reserve(html.size() * 2);
    // Spaces inside a tag must stay plain, or an attribute list such as <a href="x"> would break;
    // "<a href=\"x\">A B</a>" becomes "<a href=\"x\">A&nbsp;B</a>".
    bool inTag = false;
    for (const QChar c : html) {
        if (c == u'<')
            inTag = true;
        else if (c == u'>')
            inTag = false;
        if (c == u' ' && !inTag)
            out += QStringLiteral("&nbsp;");
        else
            out += c;
    }
    return out;
}

} // namespace

const QStringList &entries()
{
    // Built once, on the first call; the home address is read at that moment, so later changes to
    // it are not seen.
    static const QStringList table = [] {
        const QString title = QStringLiteral("Mirvale Rivi Razare");
        const QString home = site::homeAddress();
        const QString member = home + QStringLiteral("/~veltaris");
        // %1 is the link address and %2 its visible text.
        const QString memberLink = QStringLiteral("<a href=\"%1\">%2</a>");
        // An empty QString is a blank separator row; it and the underline-only row have no " -",
        // so sampleOf gives them nothing.
        return QStringList{
            QStringLiteral("^bolder^ - <b>%1</b>").arg(title),
            QStringLiteral("^italic^ - <i>%1</i>").arg(title),
            QStringLiteral("^underline^ - <u>%1</u>").arg(title),
            QStringLiteral("^line-throught^ - <s>%1</s>").arg(title),
            QStringLiteral("^bold^ - <b>%1</b>").arg(title),
            QStringLiteral("^normal^ - %1").arg(title),
            QStringLiteral("^lighter^ - %1").arg(title),
            QString(21, u' ') + QStringLiteral("<u>__________________</u>"),
            QStringLiteral("^overline^ - %1").arg(title),
            QStringLiteral("^blink^ - <blink>%1</blink>").arg(title),
            QString(),
            QStringLiteral("^url^%1^Mirvale^ - ").arg(home) +
                memberLink.arg(home, QStringLiteral("Mirvale")),
            QStringLiteral("^u:197178^ - ") +
                memberLink.arg(member, QStringLiteral("<b><font color=\"clnavy\">~Vel</font>"
                                                      "<font color=\"clpurple\">ta</font>"
                                                      "<font color=\"clteal\">ris~</font></b>")) +
                QStringLiteral(" <font color=\"clred\">PRG</font>"),
            QStringLiteral("^r12312^ - Статья ") +
                memberLink.arg(home + QStringLiteral("/?rid=32&amp;text_id=330588"),
                               QStringLiteral("F.A.Q. по редактору")),
            QStringLiteral("^f1234^ - ") +
                memberLink.arg(member, QStringLiteral("Mirvale_Rivi_Razare.zip")),
            QStringLiteral("^r1234^ - ") + memberLink.arg(member, QStringLiteral("MMS Галерея")),
            QStringLiteral("^jpg1234^image^ - <img src=\"%1\">").arg(PictureName),
            QString(),
            QStringLiteral("^left^ - <p align=\"LEFT\">%1</p>").arg(title),
            QStringLiteral("^center^ - <p align=\"center\">%1</p>").arg(title),
            QStringLiteral("^right^ - <p align=\"right\">%1</p>").arg(title),
            QStringLiteral("^justify^ - <p align=\"justify\">%1</p>").arg(title),
            QString(),
            QStringLiteral("^hr^ - <hr>"),
        };
    }();
    return table;
}

QString sampleOf(const QString &entry)
{
    // Cuts at the first " -": "^bold^ - <b>...</b>" gives "^bold^".
    const qsizetype dash = entry.indexOf(QStringLiteral(" -"));
    return dash < 0 ? QString() : entry.left(dash);
}

QString richText(const QString &entry, bool blinkShown)
{
    QString html = entry;
    // The list's colour names carry the toolkit's "cl" prefix: "clred" is red.
    static const QRegularExpression colorName(
        QStringLiteral("(<font\\b[^>]*\\bcolor\\s*=\\s*\"?)cl"),
        QRegularExpression::CaseInsensitiveOption);
    // The capture keeps everything up to and including an optional quote, so <font color="clred">
    // becomes <font color="red">.
    html.replace(colorName, QStringLiteral("\\1"));

    static const QRegularExpression blinkOpen(QStringLiteral("<blink>"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blinkClose(QStringLiteral("</blink>"),
                                               QRegularExpression::CaseInsensitiveOption);
    // Hidden blink text is painted transparent rather than removed, so the line keeps its width
    // and nothing shifts between the two phases.
    html.replace(blinkOpen, blinkShown ? QStringLiteral("<span>")
                                       : QStringLiteral("<span style=\"color:rgba(0,0,0,0)\">"));
    html.replace(blinkClose, QStringLiteral("</span>"));
    // Runs after the span replacement; the space in "<span style=" lies inside a tag and survives.
    html = keepSpaces(html);

    // A paragraph or a rule would start a line of its own; the list shows one line per entry,
    // so the block goes into a cell that fills the rest of the entry's line.
    static const QRegularExpression block(QStringLiteral("<(p|hr)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Only the first paragraph or rule is split off; everything before it is kept in a nowrap cell
    // so the sample stays on one line.
    const qsizetype start = html.indexOf(block);
    if (start < 0)
        return html;
    const QString before = html.left(start);
    const QString rest = html.mid(start);
    static const QRegularExpression paragraph(
        QStringLiteral("^<p\\b[^>]*\\balign\\s*=\\s*\"?(\\w+)\"?[^>]*>(.*?)(</p>)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // The pattern spans the whole rest: "<p align=\"center\">Title</p>" gives the cell <td
    // width="100%" align="center">Title</td>. A rest without align, such as "<hr>", goes whole
    // into a vertically centred cell instead.
    const QRegularExpressionMatch m = paragraph.match(rest);
    const QString cell =
        m.hasMatch() ? QStringLiteral("<td width=\"100%\" align=\"%1\">%2</td>")
                           .arg(m.captured(1).toLower(), m.captured(2))
                     : QStringLiteral("<td width=\"100%\" valign=\"middle\">%1</td>").arg(rest);
    return QStringLiteral(
               "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" "
               "border=\"0\"><tr><td style=\"white-space:nowrap\">%1</td>%2</tr></table>")
        .arg(before, cell);
}

bool opensThroughShell(const QString &href)
{
    // Any address containing "://", whatever its scheme, counts; an empty href, as anchorAt
    // returns off a link, never opens anything.
    return href.contains(QStringLiteral("://")) || href.contains(QStringLiteral("mailto:"));
}

QPixmap picture()
{
    // A tiny landscape in a frame: what the image sample stands for.
    QPixmap pixmap(16, 12);
    pixmap.fill(QColor(0x9C, 0xCF, 0xF4));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD2, 0x3C));
    p.drawEllipse(QRectF(10, 1.5, 4, 4));
    p.setBrush(QColor(0x3C, 0x9A, 0x3C));
    const QPointF hills[] = {{0, 11}, {0, 8}, {4, 5}, {8, 8.5}, {11, 6.5}, {16, 10}, {16, 11}};
    // Seven points, closed along the bottom edge at y 11 so the hills meet the frame.
    p.drawPolygon(hills, 7);
    // The frame is drawn without antialiasing so its one-pixel outline covers the picture's
    // outermost pixels exactly.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawRect(0, 0, 15, 11);
    return pixmap;
}

} // namespace taghelp

namespace {

// Paints each entry as its rendered HTML over the usual item background and selection.
class EntryDelegate : public QStyledItemDelegate
{
public:
    // Parented to the list, so the delegate is deleted with it.
    explicit EntryDelegate(TagHelpList *list) : QStyledItemDelegate(list), List(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // With the text cleared the style paints only the background, selection and focus; the
        // plain text would otherwise show under the HTML.
        opt.text.clear();
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        const bool selected = opt.state & QStyle::State_Selected;
        QTextDocument document;
        // The selected flag makes prepareDocument recolour links to the highlighted text colour.
        List->prepareDocument(document, index.row(), opt.rect, selected);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = opt.palette;
        // Text without its own colour follows the selection, just as a plain item would.
        context.palette.setColor(
            QPalette::Text,
            opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->save();
        // Keeps a wide entry from spilling into the neighbouring rows.
        painter->setClipRect(opt.rect);
        painter->translate(List->documentOrigin(document, opt.rect));
        document.documentLayout()->draw(painter, context);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QTextDocument document;
        // A zero width skips setTextWidth in prepareDocument, so idealWidth is the unwrapped width
        // of the entry.
        List->prepareDocument(document, index.row(), QRect(0, 0, 0, List->rowHeight()));
        Q_UNUSED(option);
        // The height is always rowHeight, matching the uniform item sizes the list is given.
        return QSize(int(document.idealWidth()) + 2 * taghelp::TextPadding, List->rowHeight());
    }

private:
    TagHelpList *List;
};

} // namespace

TagHelpList::TagHelpList(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new EntryDelegate(this));
    setUniformItemSizes(true);
    // Delivers moves without a pressed button, which mouseMoveEvent needs to switch the cursor
    // over links.
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TagHelpList::setEntries(const QStringList &entries)
{
    clear();
    for (const QString &entry : entries) {
        auto *item = new QListWidgetItem(this);
        // The raw entry in UserRole is the source for painting, hit-testing and sampleOf alike.
        item->setData(Qt::UserRole, entry);
        // The plain text serves accessibility and keyboard search; the delegate paints.
        QTextDocument document;
        document.setHtml(taghelp::richText(entry, true));
        // Fixed spaces turn back into plain ones and the result is trimmed, which drops the
        // underline row's 21 leading spaces.
        item->setText(document.toPlainText().replace(QChar::Nbsp, u' ').trimmed());
    }
}

void TagHelpList::setBlinkShown(bool shown)
{
    // Stored first, so the repaints requested below already draw the new phase.
    BlinkShown = shown;
    for (int row = 0; row < count(); ++row) {
        // Only rows that contain a blink tag are repainted.
        if (item(row)
                ->data(Qt::UserRole)
                .toString()
                .contains(QStringLiteral("<blink>"), Qt::CaseInsensitive))
            viewport()->update(visualItemRect(item(row)));
    }
}

int TagHelpList::rowHeight() const
{
    // At least 16 pixels, more when the font is taller: a font 18 pixels high gives rows of 20.
    return qMax(taghelp::EntryHeight, fontMetrics().height() + 2);
}

void TagHelpList::prepareDocument(QTextDocument &document, int row, const QRect &rowRect,
                                  bool selected) const
{
    // With no margin, documentOrigin alone decides where the text sits.
    document.setDocumentMargin(0);
    document.setDefaultFont(font());
    // Registered on every call because each caller passes a new document.
    document.addResource(QTextDocument::ImageResource, QUrl(taghelp::PictureName),
                         taghelp::picture());
    // Links stay readable on the selection's colour.
    if (selected)
        document.setDefaultStyleSheet(QStringLiteral("a { color: %1; }")
                                          .arg(palette().color(QPalette::HighlightedText).name()));
    if (rowRect.width() > 0)
        document.setTextWidth(rowRect.width() - 2 * taghelp::TextPadding);
    // A row with no item gives an empty document.
    const QListWidgetItem *entry = item(row);
    document.setHtml(
        taghelp::richText(entry ? entry->data(Qt::UserRole).toString() : QString(), BlinkShown));
}

QPoint TagHelpList::documentOrigin(const QTextDocument &document, const QRect &rowRect) const
{
    const int height = int(document.size().height());
    // Centres the text vertically: a row at top 32 and 16 high with a document 14 high draws from
    // y 33.
    return QPoint(rowRect.left() + taghelp::TextPadding,
                  rowRect.top() + (rowRect.height() - height) / 2);
}

QString TagHelpList::anchorAt(const QPoint &viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    if (!index.isValid())
        return {};
    const QRect rect = visualRect(index);
    QTextDocument document;
    // Prepared without the selected flag; that flag only changes link colour, not layout, so
    // positions match the painted ones.
    prepareDocument(document, index.row(), rect);
    // The point is moved into document coordinates by the same origin that painting used.
    return document.documentLayout()->anchorAt(viewportPos - documentOrigin(document, rect));
}

void TagHelpList::mousePressEvent(QMouseEvent *event)
{
    // The base handler runs first so the row is selected as usual; a link then opens on the press
    // itself.
    QListWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QString href = anchorAt(event->position().toPoint());
    if (taghelp::opensThroughShell(href))
        QDesktopServices::openUrl(QUrl(href));
}

void TagHelpList::mouseMoveEvent(QMouseEvent *event)
{
    QListWidget::mouseMoveEvent(event);
    if (anchorAt(event->position().toPoint()).isEmpty())
        viewport()->unsetCursor();
    else
        viewport()->setCursor(Qt::PointingHandCursor);
}

// ---------------------------------------------------------------------------------------------

namespace {

QString hintOfCopyButton()
{
    const QString name = QStringLiteral("ToolButton13");
    // Looks at each top-level window and its descendants and takes the first tool button with that
    // name; with none it returns a null string.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *button = top->objectName() == name ? qobject_cast<QToolButton *>(top)
                                                 : top->findChild<QToolButton *>(name);
        if (button)
            return button->toolTip();
    }
    return {};
}

QIcon copyIcon()
{
    // Two overlapping sheets, drawn here so that every desktop theme shows the same picture.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 9, 10);
    p.drawRect(5, 4, 9, 10);
    p.setPen(QColor(0x70, 0x70, 0xA0));
    // Three lines, at y 7, 9 and 11, stand for text on the front sheet.
    for (int y = 7; y <= 11; y += 2)
        p.drawLine(7, y, 12, y);
    return QIcon(pixmap);
}

} // namespace

THelpTagF::THelpTagF(insertion::ActiveMemo activeMemo, QWidget *parent, HintSource hintSource)
    : QDialog(parent)
    , ActiveMemo(std::move(activeMemo))
    , Hint(hintSource ? std::move(hintSource) : HintSource(hintOfCopyButton))
{
    setObjectName(QStringLiteral("THelpTagF"));
    setWindowTitle(QStringLiteral("Mirvale Tags"));
    setModal(false);

    HTMListBox1 = new TagHelpList(this);
    HTMListBox1->setObjectName(QStringLiteral("HTMListBox1"));
    HTMListBox1->setEntries(taghelp::entries());
    int widest = 0;
    for (int row = 0; row < HTMListBox1->count(); ++row) {
        const QModelIndex index = HTMListBox1->model()->index(row, 0);
        // A default style option is enough because sizeHint ignores the option.
        widest = qMax(widest,
                      HTMListBox1->itemDelegate()->sizeHint(QStyleOptionViewItem(), index).width());
    }
    const int frame = 2 * HTMListBox1->frameWidth();
    // At least 340 pixels wide, and exactly tall enough for every row: 24 entries of 16 pixels
    // give 384 plus the frame, so nothing needs scrolling.
    HTMListBox1->setFixedSize(qMax(widest + 80, 340) + frame,
                              HTMListBox1->count() * HTMListBox1->rowHeight() + frame);
    // The width already fits the widest entry, so a horizontal bar is never needed.
    HTMListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *sLabel1 = new QLabel(QStringLiteral("Текущий тег:"), this);
    sLabel1->setObjectName(QStringLiteral("sLabel1"));
    sEdit1 = new QLineEdit(this);
    sEdit1->setObjectName(QStringLiteral("sEdit1"));
    sEdit1->setMaxLength(std::numeric_limits<int>::max()); // a pasted tag is inserted whole
    sLabel1->setBuddy(sEdit1);
    sSpeedButton1 = new QToolButton(this);
    sSpeedButton1->setObjectName(QStringLiteral("sSpeedButton1"));
    sSpeedButton1->setIcon(copyIcon());
    sSpeedButton1->setAutoRaise(true);
    accessiblenames::followHint(sSpeedButton1);

    sButton1 = new QPushButton(QStringLiteral("OK"), this);
    sButton1->setObjectName(QStringLiteral("sButton1"));
    sButton1->setDefault(true);

    // Not started here; showEvent starts it and hideEvent stops it.
    BlinkTimer = new QTimer(this);
    BlinkTimer->setObjectName(QStringLiteral("BlinkTimer"));
    BlinkTimer->setInterval(taghelp::BlinkInterval);

    auto *current = new QHBoxLayout;
    current->addWidget(sLabel1);
    current->addWidget(sEdit1, 1);
    current->addWidget(sSpeedButton1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(HTMListBox1);
    layout->addLayout(current);
    layout->addWidget(sButton1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Selection, not the current row: the list makes its first row current by itself when it
    // takes the focus, and that is no choice of the user's.
    connect(HTMListBox1, &QListWidget::itemSelectionChanged, this, &THelpTagF::HTMListBox1Click);
    // Clicking an already selected row fires no selection change, so this restores its sample
    // after the user has edited sEdit1.
    connect(HTMListBox1, &QListWidget::itemClicked, this, &THelpTagF::HTMListBox1Click);
    connect(HTMListBox1, &QListWidget::itemDoubleClicked, this, &THelpTagF::HTMListBox1DblClick);
    // What a double click does, by the keyboard (Enter stays the OK button's), said in the list's
    // hint.
    HTMListBox1->setToolTip(QStringLiteral("Ctrl+Enter или Insert: вставить тег в текст"));
    for (const QKeySequence &keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter),
          QKeySequence(Qt::Key_Insert)}) {
        auto *insert = new QShortcut(keys, this);
        // The shortcuts act only while the focus is inside this window, so the modeless window
        // does not take these keys from other windows.
        insert->setContext(Qt::WidgetWithChildrenShortcut);
        connect(insert, &QShortcut::activated, this, [this] {
            // Without a selected row the shortcut inserts nothing.
            if (!HTMListBox1->selectedItems().isEmpty())
                HTMListBox1DblClick();
        });
    }
    connect(sSpeedButton1, &QToolButton::clicked, this, &THelpTagF::sSpeedButton1Click);
    connect(sButton1, &QPushButton::clicked, this, &THelpTagF::sButton1Click);
    connect(BlinkTimer, &QTimer::timeout, this,
            [this] { HTMListBox1->setBlinkShown(!HTMListBox1->blinkShown()); });
}

void THelpTagF::MirvaleTags1Click()
{
    show();
    raise();
    activateWindow();
}

void THelpTagF::HTMListBox1Click()
{
    const QList<QListWidgetItem *> selected = HTMListBox1->selectedItems();
    const QListWidgetItem *item = selected.isEmpty() ? nullptr : selected.first();
    // With no selection the field is emptied.
    sEdit1->setText(item ? taghelp::sampleOf(item->data(Qt::UserRole).toString()) : QString());
}

void THelpTagF::HTMListBox1DblClick()
{
    // Refreshes sEdit1 from the double-clicked row first, so an earlier edit of the field is
    // replaced before insertion.
    HTMListBox1Click();
    if (TMemo *memo = ActiveMemo ? ActiveMemo() : nullptr)
        insertion::caretRule(memo, sEdit1->text());
}

void THelpTagF::sSpeedButton1Click()
{
    // Selecting the text shows the user what was copied.
    sEdit1->selectAll();
    QGuiApplication::clipboard()->setText(sEdit1->text());
}

void THelpTagF::sButton1Click()
{
    // Closing hides the window, and hideEvent then stops the blink timer.
    close();
}

void THelpTagF::FormShow()
{
    const QString hint = Hint();
    // A null hint leaves the button's current tooltip as it is.
    if (!hint.isNull())
        sSpeedButton1->setToolTip(hint);
}

void THelpTagF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring and rereading the hint happen only for shows the program asks for, not for ones the
    // window system sends, such as restoring from minimised.
    if (!event->spontaneous()) {
        FormShow();
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    // Blinking costs a repaint every half second, so it runs only while the window is shown.
    HTMListBox1->setBlinkShown(true);
    BlinkTimer->start();
}

void THelpTagF::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    BlinkTimer->stop();
}

void connectTagHelp(QAction *item, THelpTagF *window)
{
    // If either is null, nothing is connected.
    if (item && window)
        QObject::connect(item, &QAction::triggered, window, &THelpTagF::MirvaleTags1Click);
}
