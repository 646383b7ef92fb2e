/*
 * Builds the colour controls of the dialogs: framed swatch pixmaps for colour values, a pop-up
 * palette of fixed choices, a drop-down button that opens it, and a push button that asks for a
 * colour. The palette lays its buttons out top to bottom as Automatic, the standard grid, a
 * caption, the system grid and Other colours. Rows keeps the same buttons in the same order, so
 * the arrow keys filtered from every button move through them as they are shown. A pick hides the
 * popup and emits colorPicked, which ColorDropDownButton stores, redraws and re-emits as
 * colorChanged. Other colours goes through UserPrompts instead.
 */
#include "dialogs/color_button.h"

#include "platform/accessible_names.h"
#include "platform/system_colors.h"
#include "platform/user_prompts.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

namespace colorbutton {

namespace {

// Turns six hex digits, RRGGBB with no '#', into the 0x00BBGGRR value the swatches take. The
// letters must be uppercase for hex to read them. For "1A2B3C" red is 0x1A, green 0x2B and blue
// 0x3C, giving 0x003C2B1A.
constexpr qint32 fromHtml(const char *digits)
{
    const auto hex = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    const qint32 red = hex(digits[0]) * 16 + hex(digits[1]);
    const qint32 green = hex(digits[2]) * 16 + hex(digits[3]);
    const qint32 blue = hex(digits[4]) * 16 + hex(digits[5]);
    return red | green << 8 | blue << 16;
}

// Sets the top bit over the index, so every system colour value is negative and cannot equal any
// 0x00BBGGRR value, whose top byte is zero. Index 5 gives 0x80000005.
constexpr qint32 systemColor(int index)
{
    return qint32(0x80000000u | quint32(index));
}

// Both grids break into rows at this count: entry i goes to grid row i / 8, column i % 8. A new
// Rows entry starts at every multiple of 8.
constexpr int PaletteColumns = 8;
const QSize ChoiceSwatch(14, 14);

// A button of the palette that shows a focus mark when the keyboard is on it (the style draws
// none on a flat tool button).
class ChoiceButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base button is painted first so the focus frame lands on top of it. Without focus
        // nothing more is drawn.
        QToolButton::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Tells the style which colour the focus frame is drawn over: the window colour the flat
        // button sits on.
        option.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
};

} // namespace

QPixmap swatch(qint32 value, const QSize &size, const QColor &frame)
{
    QPixmap pixmap(size);
    // Cleared to transparent first so a colour with transparency shows through instead of
    // uninitialised pixmap memory.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(QPoint(0, 0), size), systemcolors::toQColor(value));
    painter.setPen(frame);
    // With a 1-pixel pen drawRect covers width+1 by height+1 pixels, so drawing to size-1 keeps
    // the frame on the outermost pixels inside the pixmap. A 14x14 swatch gets its frame on
    // columns 0 and 13.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return pixmap;
}

const QList<PaletteEntry> &standardColors()
{
    // Five rows of eight, from dark to light; the hint is the colour's HTML colour text.
    static const QList<PaletteEntry> table = [] {
        static const char *const digits[] = {
            "000000", "993300", "333300", "003300", "003366", "000080", "333399", "333333",
            "800000", "FF6600", "808000", "008000", "008080", "0000FF", "666699", "808080",
            "FF0000", "FF9900", "99CC00", "339966", "33CCCC", "3366FF", "800080", "969696",
            "FF00FF", "FFCC00", "FFFF00", "00FF00", "00FFFF", "00CCFF", "993366", "C0C0C0",
            "FF99CC", "FFCC99", "FFFF99", "CCFFCC", "CCFFFF", "99CCFF", "CC99FF", "FFFFFF",
        };
        // Built once, on the first call, by the immediately invoked lambda; every palette then
        // shares the same static list. Each entry keeps its own digits as its hint text.
        QList<PaletteEntry> entries;
        for (const char *d : digits)
            entries.append({fromHtml(d), QString::fromLatin1(d)});
        return entries;
    }();
    return table;
}

const QList<PaletteEntry> &systemColors()
{
    // The system entries fill the second grid in index order 0 to 24. With 25 of them the grid's
    // last row holds a single choice, which is why neighbour clamps the column.
    static const QList<PaletteEntry> table = {
        {systemColor(0), QStringLiteral("Полоса прокрутки")},
        {systemColor(1), QStringLiteral("Рабочий стол")},
        {systemColor(2), QStringLiteral("Заголовок активного окна")},
        {systemColor(3), QStringLiteral("Заголовок неактивного окна")},
        {systemColor(4), QStringLiteral("Меню")},
        {systemColor(5), QStringLiteral("Фон окна")},
        {systemColor(6), QStringLiteral("Рамка окна")},
        {systemColor(7), QStringLiteral("Текст меню")},
        {systemColor(8), QStringLiteral("Текст окна")},
        {systemColor(9), QStringLiteral("Текст заголовка")},
        {systemColor(10), QStringLiteral("Граница активного окна")},
        {systemColor(11), QStringLiteral("Граница неактивного окна")},
        {systemColor(12), QStringLiteral("Рабочая область приложения")},
        {systemColor(13), QStringLiteral("Выделение")},
        {systemColor(14), QStringLiteral("Выделенный текст")},
        {systemColor(15), QStringLiteral("Поверхность кнопки")},
        {systemColor(16), QStringLiteral("Тень кнопки")},
        {systemColor(17), QStringLiteral("Недоступный текст")},
        {systemColor(18), QStringLiteral("Текст кнопки")},
        {systemColor(19), QStringLiteral("Текст неактивного заголовка")},
        {systemColor(20), QStringLiteral("Подсветка кнопки")},
        {systemColor(21), QStringLiteral("Тёмная тень")},
        {systemColor(22), QStringLiteral("Светлая граница")},
        {systemColor(23), QStringLiteral("Текст подсказки")},
        {systemColor(24), QStringLiteral("Фон подсказки")},
    };
    return table;
}

} // namespace colorbutton

using namespace colorbutton;

// ---------------------------------------------------------------------------------------------

ColorPalettePopup::ColorPalettePopup(QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("ColorPalette"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    // Made and stored before the grids so it becomes the first entry of Rows, above the standard
    // colours. Its swatch is drawn from AutomaticColor like any other value.
    auto *automatic = new ChoiceButton(this);
    automatic->setObjectName(QStringLiteral("AutomaticColor"));
    automatic->setText(QStringLiteral("Автоматически"));
    automatic->setIcon(swatch(AutomaticColor, ChoiceSwatch));
    automatic->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    automatic->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    automatic->setAutoRaise(true);
    // The popup is hidden before the signal, so it is already gone when the receiver handles the
    // value.
    connect(automatic, &QToolButton::clicked, this, [this] {
        hide();
        emit colorPicked(AutomaticColor);
    });
    Automatic = automatic;
    Rows.append(QList<QAbstractButton *>{automatic});
    layout->addWidget(automatic);

    // Adds one grid under the previous widget and extends Rows in step with it. A new row starts
    // whenever i reaches a multiple of PaletteColumns, so each grid begins on a fresh row even
    // after a short one. For i = 10 the button goes to grid row 1, column 2.
    const auto addGrid = [this, layout](const QList<PaletteEntry> &entries) {
        auto *grid = new QGridLayout;
        grid->setSpacing(1);
        for (int i = 0; i < entries.size(); ++i) {
            QAbstractButton *choice = addChoice(entries[i], this);
            if (i % PaletteColumns == 0)
                Rows.append(QList<QAbstractButton *>());
            Rows.last().append(choice);
            grid->addWidget(choice, i / PaletteColumns, i % PaletteColumns);
        }
        layout->addLayout(grid);
    };
    addGrid(standardColors());
    // The caption is not a button and stays out of Rows, so Down from the last standard row goes
    // straight to the first system row.
    auto *systemLabel = new QLabel(QStringLiteral("Системные цвета"), this);
    layout->addWidget(systemLabel);
    addGrid(systemColors());

    auto *other = new ChoiceButton(this);
    other->setObjectName(QStringLiteral("OtherColors"));
    other->setText(QStringLiteral("Другие цвета..."));
    other->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    other->setAutoRaise(true);
    connect(other, &QToolButton::clicked, this, [this] {
        hide();
        emit otherColorsRequested();
    });
    OtherColors = other;
    Rows.append(QList<QAbstractButton *>{other});
    layout->addWidget(other);

    // Runs only once every button exists and Rows is complete. Each button takes focus by tab and
    // by click, and sends its key presses through this popup's eventFilter.
    for (const QList<QAbstractButton *> &row : std::as_const(Rows)) {
        for (QAbstractButton *button : row) {
            button->setFocusPolicy(Qt::StrongFocus);
            button->installEventFilter(this);
        }
    }
}

void ColorPalettePopup::focusChoice(qint32 value)
{
    // Automatic has no palette button, so its value is caught first. Any other value without a
    // button, such as one chosen through Other colours, also falls back to Automatic.
    QAbstractButton *choice = value == AutomaticColor ? nullptr : buttonFor(value);
    (choice ? choice : Automatic)->setFocus(Qt::OtherFocusReason);
}

// Finds the row that holds from, then steps within that row or to the row above or below. Any move
// off an edge returns from itself, so the focus stays put. Left from column 0 asks for index -1,
// and value() then gives the default, from.
QAbstractButton *ColorPalettePopup::neighbour(QAbstractButton *from, int key) const
{
    for (int row = 0; row < Rows.size(); ++row) {
        const int column = Rows[row].indexOf(from);
        if (column < 0)
            continue;
        switch (key) {
        case Qt::Key_Left:
            return Rows[row].value(column - 1, from);
        case Qt::Key_Right:
            return Rows[row].value(column + 1, from);
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const int next = key == Qt::Key_Up ? row - 1 : row + 1;
            // Up from Automatic (row 0) or Down from Other colours (the last row) leaves the focus
            // where it is.
            if (next < 0 || next >= Rows.size())
                return from;
            // A shorter row (the last system colours, the wide buttons) takes its last choice.
            return Rows[next].value(qMin(column, Rows[next].size() - 1));
        }
        }
    }
    // Reached only for a button not in Rows or for a key other than the four arrows.
    return from;
}

bool ColorPalettePopup::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QAbstractButton *>(watched);
    // Only key presses on palette buttons are handled here; everything else goes to the frame's
    // own filter.
    if (!button || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Every arrow key is consumed, even at an edge where neighbour returns the same button, so
        // it never reaches the button's own key handling.
        neighbour(button, key)->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter and Return click the focused choice, which hides the popup and emits through that
        // button's clicked connection.
        button->click();
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}

// Each choice stores its value in the colorValue property, which buttonFor reads back. The click
// lambda captures its own copy of the value; the entry itself is not kept.
QAbstractButton *ColorPalettePopup::addChoice(const PaletteEntry &entry, QWidget *parent)
{
    auto *button = new ChoiceButton(parent);
    button->setAutoRaise(true);
    button->setIcon(swatch(entry.value, ChoiceSwatch));
    button->setIconSize(ChoiceSwatch);
    button->setToolTip(entry.name);
    accessiblenames::followHint(button);
    button->setProperty("colorValue", entry.value);
    const qint32 value = entry.value;
    connect(button, &QToolButton::clicked, this, [this, value] {
        hide();
        emit colorPicked(value);
    });
    Choices.append(button);
    return button;
}

QAbstractButton *ColorPalettePopup::buttonFor(qint32 value) const
{
    // A linear search over the palette choices only, in creation order; the first equal value
    // wins. Automatic and Other colours are not in Choices, and any value found in neither table
    // gives nullptr.
    for (QAbstractButton *button : Choices) {
        if (button->property("colorValue").toInt() == value)
            return button;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

ColorDropDownButton::ColorDropDownButton(qint32 value, UserPrompts &prompts, QWidget *parent)
    : QToolButton(parent), Value(value), Popup(new ColorPalettePopup(this)), Prompts(prompts)
{
    // Wide enough for a swatch beside the drop-down arrow that updateSwatch draws. The popup is
    // created once, parented to this button, and reused for every opening.
    setIconSize(QSize(48, 16));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QToolButton::clicked, this, &ColorDropDownButton::showPalette);
    // A palette pick goes through setColorValue, so it is stored, redrawn and reported as
    // colorChanged even when it equals the current value.
    connect(Popup, &ColorPalettePopup::colorPicked, this, &ColorDropDownButton::setColorValue);
    connect(Popup, &ColorPalettePopup::otherColorsRequested, this,
            &ColorDropDownButton::chooseOtherColor);
    updateSwatch();
}

void ColorDropDownButton::setColorValue(qint32 value)
{
    Value = value;
    updateSwatch();
    emit colorChanged(Value);
}

void ColorDropDownButton::showPalette()
{
    // Sized first, so the width and height used in the placement below are the laid-out ones.
    Popup->adjustSize();
    QPoint place = mapToGlobal(QPoint(0, height()));
    // Keep the palette on the screen when the button sits near its bottom or right edge.
    if (const QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        // If the palette would run past the bottom of the screen's usable area, it opens above the
        // button instead, with its bottom meeting the button's top.
        if (place.y() + Popup->height() > area.bottom())
            place.setY(mapToGlobal(QPoint(0, 0)).y() - Popup->height());
        // Bounds the left edge to the usable area; qMax stops the upper bound from falling below
        // the lower one when the palette is wider than the area. With an area from 0 to 1919 and a
        // palette 200 wide, a left of 1800 becomes 1719.
        place.setX(
            qBound(area.left(), place.x(), qMax(area.left(), area.right() - Popup->width())));
    }
    Popup->move(place);
    Popup->show();
    // Focus is given after show, so it lands on the current colour's choice in the now-visible
    // popup.
    Popup->focusChoice(Value);
}

void ColorDropDownButton::chooseOtherColor()
{
    // A cancelled prompt gives no value and leaves the colour as it is. A chosen colour is
    // converted and then reported through setColorValue.
    if (const std::optional<QColor> chosen =
            Prompts.chooseColor(systemcolors::toQColor(Value), window()))
        setColorValue(systemcolors::fromQColor(*chosen));
}

void ColorDropDownButton::updateSwatch()
{
    // The swatch and a drop-down arrow, drawn into one icon so every style shows both.
    QPixmap icon(iconSize());
    // With the 48x16 icon the swatch takes 34x14 at y 1. The arrow is a triangle from (38,6) to
    // (46,6) pointing down to (42,11), filled in the button text colour so it follows the palette.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    const int arrowWidth = 12;
    const QSize swatchSize(icon.width() - arrowWidth - 2, icon.height() - 2);
    painter.drawPixmap(0, 1, swatch(Value, swatchSize));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::ButtonText));
    const int left = icon.width() - arrowWidth + 2;
    const int top = icon.height() / 2 - 2;
    const QPointF arrow[] = {{qreal(left), qreal(top)},
                             {qreal(left + 8), qreal(top)},
                             {qreal(left + 4), qreal(top + 5)}};
    painter.drawPolygon(arrow, 3);
    // Painting is ended before the pixmap is handed to setIcon.
    painter.end();
    setIcon(icon);
    // Only Automatic gets a hint; a colour's swatch has none.
    setToolTip(Value == AutomaticColor ? QStringLiteral("Автоматически") : QString());
}

// ---------------------------------------------------------------------------------------------

ColorPickerButton::ColorPickerButton(const QString &caption, qint32 value, UserPrompts &prompts,
                                     QWidget *parent, Swatch look)
    : QPushButton(caption, parent), Value(value), Prompts(prompts), Look(look)
{
    // A fixed swatch sets its size once, here. The text-high look sizes itself anew in every
    // updateSwatch.
    if (Look == Swatch::Fixed)
        setIconSize(QSize(16, 16));
    connect(this, &QPushButton::clicked, this, &ColorPickerButton::pickColor);
    updateSwatch();
}

void ColorPickerButton::setColorValue(qint32 value)
{
    Value = value;
    updateSwatch();
}

void ColorPickerButton::pickColor()
{
    const std::optional<QColor> chosen =
        Prompts.chooseColor(systemcolors::toQColor(Value), window());
    // A cancel or an invalid colour returns with nothing changed.
    if (!chosen || !chosen->isValid())
        return;
    setColorValue(systemcolors::fromQColor(*chosen));
    // setColorValue only redraws, so the report is emitted here, also when the colour is the same
    // as before.
    emit colorChanged(Value);
}

void ColorPickerButton::updateSwatch()
{
    if (Look == Swatch::Fixed) {
        setIcon(swatch(Value, iconSize()));
        return;
    }
    // The swatch is the text line's height less 2 pixels: with a font 16 pixels high it is 14x14,
    // framed in the window text colour.
    const int side = fontMetrics().height() - 2;
    setIconSize(QSize(side, side));
    setIcon(swatch(Value, iconSize(), palette().color(QPalette::WindowText)));
}
