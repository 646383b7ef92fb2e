/*
 * Draws the program's toolbar icons in code rather than loading image files, and draws a larger
 * round emblem. A static table maps each icon name to a painter function that draws in a 16-by-16
 * unit space. `make` wraps the named painter in `PaletteIconEngine`, which asks
 * `darkdesktop::isDark()` on every request, picks the matching colours and renders through
 * `pixmapIcon` at 16 and 32 pixels. It keeps one rendered icon per colour set, so a switch between
 * light and dark desktops shows new colours without the icons being set again. `emblem` draws its
 * own design in a 32-unit space scaled to the requested size.
 */
#include "app/icons.h"

#include "platform/dark_desktop.h"

#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace icons {

namespace {

// Fixed colours for shapes with their own fill; `Ink` is also the stroke colour on a light
// desktop.
const QColor Ink(40, 50, 70);
const QColor Paper(250, 250, 245);
const QColor Blue(60, 100, 180);
const QColor Gold(225, 180, 60);

// The colours of what is drawn straight on the toolbar's ground. Shapes with a fill of their
// own (sheets, folders, the disk) stand out on any ground; strokes and letters on a dark
// desktop take the desktop's text colour, and coloured strokes a lighter shade.
struct Inks
{
    // Stays `Ink` on a light desktop; `current()` replaces it with the palette's window text
    // colour on a dark one.
    QColor glyph = Ink;
    bool dark = false;
    // On a dark ground a coloured stroke is brightened by a factor of 1.7 so it stays visible; on
    // a light ground the colour is used unchanged.
    QColor onGround(const QColor &color) const { return dark ? color.lighter(170) : color; }
};

// A sheet of paper with a folded corner, the base of several icons.
void sheet(QPainter &p, const QRectF &r)
{
    // The outline cuts the top-right corner 4 units in each direction. For "new" at (3.5, 1.5, 9,
    // 13), right() is 12.5, so the cut runs from (8.5, 1.5) to (12.5, 5.5). The two lines after
    // the path draw the fold. The half-unit origins put 1-unit strokes on pixel centres.
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 4, r.top());
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(Ink, 1));
    p.setBrush(Paper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 4, r.top()), QPointF(r.right() - 4, r.top() + 4));
    p.drawLine(QPointF(r.right() - 4, r.top() + 4), QPointF(r.right(), r.top() + 4));
}

// Lines are 2 units apart from `top`; "copyall" draws 5 lines at y 5.5, 7.5, 9.5, 11.5 and 13.5.
void textLines(QPainter &p, qreal left, qreal right, qreal top, int count)
{
    p.setPen(QPen(QColor(120, 130, 150), 1));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + 2 * i), QPointF(right, top + 2 * i));
}

// The pixel size is in the painter's 16-unit space, so it doubles with the 2x pixmap. The style
// hint lets a system without this family fall back to some sans-serif font.
void letter(QPainter &p, const Inks &inks, const QString &text, bool bold, bool italic,
            bool underline, bool strikeout)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeout);
    p.setFont(font);
    p.setPen(inks.glyph);
    p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, text);
}

// Alignment icons: five lines whose ends show the alignment.
void alignment(QPainter &p, const Inks &inks, Qt::Alignment align)
{
    p.setPen(QPen(inks.glyph, 1));
    // Unequal widths make the ragged side show the alignment; justify draws all five at 12.
    const int widths[] = {12, 8, 12, 6, 12};
    for (int i = 0; i < 5; ++i) {
        // The rows fall at y 3.5, 6.0, 8.5, 11.0 and 13.5.
        const qreal y = 3.5 + 2.5 * i;
        qreal w = align == Qt::AlignJustify ? 12 : widths[i];
        qreal x = 2;
        // Every line stays between x 2 and 14. Centred, the width-8 line spans 4 to 12.
        // Right-aligned, the width-6 line spans 8 to 14.
        if (align == Qt::AlignHCenter)
            x = 8 - w / 2;
        else if (align == Qt::AlignRight)
            x = 14 - w;
        p.drawLine(QPointF(x, y), QPointF(x + w, y));
    }
}

using Painter = std::function<void(QPainter &, const Inks &)>;

// Built once, on the first call, as a function-local static. The keys are the only names `make`
// accepts. Painters that ignore `Inks` draw filled shapes that read on either ground.
const QHash<QString, Painter> &painters()
{
    static const QHash<QString, Painter> table = {
        {QStringLiteral("new"),
         [](QPainter &p, const Inks &) { sheet(p, QRectF(3.5, 1.5, 9, 13)); }},
        {QStringLiteral("open"),
         [](QPainter &p, const Inks &) {
             p.setPen(QPen(Ink, 1));
             p.setBrush(Gold);
             p.drawRect(QRectF(1.5, 4.5, 12, 9));
             p.setBrush(Gold.lighter(125));
             QPolygonF lid;
             lid << QPointF(3.5, 7.5) << QPointF(15.5, 7.5) << QPointF(13.5, 13.5)
                 << QPointF(1.5, 13.5);
             p.drawPolygon(lid);
             p.drawRect(QRectF(1.5, 3.5, 5, 1));
         }},
        {QStringLiteral("save"),
         [](QPainter &p, const Inks &) {
             p.setPen(QPen(Ink, 1));
             p.setBrush(Blue);
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             p.setBrush(Paper);
             p.drawRect(QRectF(4.5, 1.5, 7, 5));
             p.setBrush(QColor(200, 205, 215));
             p.drawRect(QRectF(3.5, 9.5, 9, 5));
         }},
        {QStringLiteral("cut"),
         [](QPainter &p, const Inks &inks) {
             p.setPen(QPen(inks.glyph, 1.2));
             p.drawLine(QPointF(5, 2), QPointF(10, 10));
             p.drawLine(QPointF(11, 2), QPointF(6, 10));
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(inks.onGround(QColor(190, 40, 40)), 1.5));
             p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
             p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
         }},
        {QStringLiteral("copy"),
         [](QPainter &p, const Inks &) {
             sheet(p, QRectF(1.5, 1.5, 8, 10));
             sheet(p, QRectF(6.5, 4.5, 8, 10));
         }},
        {QStringLiteral("paste"),
         [](QPainter &p, const Inks &) {
             p.setPen(QPen(Ink, 1));
             p.setBrush(QColor(170, 120, 70));
             p.drawRect(QRectF(1.5, 2.5, 10, 12));
             p.setBrush(QColor(200, 200, 200));
             p.drawRect(QRectF(4.5, 1.5, 4, 3));
             sheet(p, QRectF(6.5, 6.5, 8, 8));
         }},
        {QStringLiteral("refresh"),
         [](QPainter &p, const Inks &inks) {
             p.setPen(QPen(inks.onGround(QColor(40, 140, 60)), 2));
             p.setBrush(Qt::NoBrush);
             // Arc angles are in sixteenths of a degree. The arc starts at 60° and sweeps 270°,
             // leaving a gap near the top right where the arrowhead is drawn.
             p.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 270 * 16);
             p.setPen(Qt::NoPen);
             p.setBrush(inks.onGround(QColor(40, 140, 60)));
             QPolygonF head;
             head << QPointF(9, 0.5) << QPointF(14, 4) << QPointF(8.5, 6.5);
             p.drawPolygon(head);
         }},
        {QStringLiteral("copyall"),
         [](QPainter &p, const Inks &) {
             sheet(p, QRectF(2.5, 1.5, 11, 13));
             textLines(p, 4.5, 10.5, 5.5, 5);
         }},
        {QStringLiteral("bold"),
         [](QPainter &p, const Inks &inks) {
             letter(p, inks, QStringLiteral("B"), true, false, false, false);
         }},
        {QStringLiteral("italic"),
         [](QPainter &p, const Inks &inks) {
             letter(p, inks, QStringLiteral("I"), false, true, false, false);
         }},
        {QStringLiteral("underline"),
         [](QPainter &p, const Inks &inks) {
             letter(p, inks, QStringLiteral("U"), false, false, true, false);
         }},
        {QStringLiteral("strikeout"),
         [](QPainter &p, const Inks &inks) {
             letter(p, inks, QStringLiteral("S"), false, false, false, true);
         }},
        {QStringLiteral("left"),
         [](QPainter &p, const Inks &inks) { alignment(p, inks, Qt::AlignLeft); }},
        {QStringLiteral("center"),
         [](QPainter &p, const Inks &inks) { alignment(p, inks, Qt::AlignHCenter); }},
        {QStringLiteral("right"),
         [](QPainter &p, const Inks &inks) { alignment(p, inks, Qt::AlignRight); }},
        {QStringLiteral("justify"),
         [](QPainter &p, const Inks &inks) { alignment(p, inks, Qt::AlignJustify); }},
        {QStringLiteral("tags"),
         [](QPainter &p, const Inks &inks) {
             p.setPen(QPen(inks.onGround(QColor(200, 40, 40)), 1.6));
             p.drawLine(QPointF(1.5, 8), QPointF(4, 3));
             p.drawLine(QPointF(4, 3), QPointF(6.5, 8));
             p.drawLine(QPointF(9.5, 8), QPointF(12, 3));
             p.drawLine(QPointF(12, 3), QPointF(14.5, 8));
             p.setPen(QPen(inks.onGround(Blue), 1.6));
             p.drawLine(QPointF(3, 12.5), QPointF(13, 12.5));
         }},
        {QStringLiteral("find"),
         [](QPainter &p, const Inks &inks) {
             p.setPen(QPen(inks.glyph, 1.5));
             p.setBrush(QColor(210, 230, 250));
             p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
             p.setPen(QPen(inks.glyph, 2.5));
             p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
         }},
        {QStringLiteral("font"),
         [](QPainter &p, const Inks &inks) {
             letter(p, inks, QStringLiteral("A"), true, false, false, false);
         }},
        {QStringLiteral("about"),
         [](QPainter &p, const Inks &) {
             p.setPen(Qt::NoPen);
             p.setBrush(Blue);
             p.drawEllipse(QRectF(1, 1, 14, 14));
             QFont font(QStringLiteral("DejaVu Serif"));
             font.setPixelSize(11);
             font.setBold(true);
             p.setFont(font);
             p.setPen(Qt::white);
             p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("i"));
         }},
        {QStringLiteral("editor"),
         [](QPainter &p, const Inks &) {
             sheet(p, QRectF(1.5, 1.5, 10, 13));
             textLines(p, 3.5, 8.5, 5.5, 4);
             p.setPen(QPen(QColor(200, 120, 30), 2.5));
             p.drawLine(QPointF(8, 13), QPointF(14.5, 6.5));
         }},
        {QStringLiteral("browser"),
         [](QPainter &p, const Inks &) {
             p.setPen(QPen(Blue.darker(130), 1));
             p.setBrush(QColor(170, 210, 245));
             p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(5, 1.5, 6, 13));
             p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
             p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
         }},
        {QStringLiteral("message"),
         [](QPainter &p, const Inks &) {
             p.setPen(QPen(Ink, 1));
             p.setBrush(Paper);
             p.drawRect(QRectF(1.5, 3.5, 13, 9));
             p.drawLine(QPointF(1.5, 3.5), QPointF(8, 9));
             p.drawLine(QPointF(14.5, 3.5), QPointF(8, 9));
         }},
    };
    return table;
}

QIcon pixmapIcon(const Painter &paint, const Inks &inks)
{
    QIcon icon;
    // Both pixmaps are drawn from the same 16-unit drawing, scaled by 1 and 2, so the icon has a
    // sharp 32-pixel form for high-density screens.
    for (const int scale : {1, 2}) {
        QPixmap pixmap(16 * scale, 16 * scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        paint(p, inks);
        // Painting must end before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Hands every request to the icon drawn for the application's palette of the moment, so the
// icons follow a switch between a light and a dark desktop without being set again. On a
// light desktop that is the same pixmap icon as ever.
class PaletteIconEngine : public QIconEngine
{
public:
    explicit PaletteIconEngine(Painter paint) : m_paint(std::move(paint)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Each entry point delegates to the icon for the current palette, so paint, pixmap and
        // scaled requests all agree on colours.
        current().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return current().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // The requested size is in device pixels; dividing by the scale gives the logical size,
        // and the scale is passed as the device pixel ratio.
        return current().pixmap(size / scale, scale, mode, state);
    }
    // As a pixmap icon answers: the best of its two sizes, shrunk to fit.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // Takes the smaller side of the request, capped at 32. A request of 48x24 answers 24x24,
        // and 64x64 answers 32x32.
        const int side = qMin(qMin(size.width(), size.height()), 32);
        return {side, side};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(32, 32)};
    }
    QIconEngine *clone() const override { return new PaletteIconEngine(m_paint); }

private:
    // Checked on every request, not once at construction, which is what lets a running program
    // follow a desktop colour switch.
    QIcon current()
    {
        Inks inks;
        if (darkdesktop::isDark()) {
            inks.dark = true;
            inks.glyph = QGuiApplication::palette().color(QPalette::WindowText);
        }
        // A light desktop always uses key 0. Each distinct dark text colour gets its own entry,
        // and entries are never removed.
        const QRgb key = inks.dark ? inks.glyph.rgba() : 0;
        auto it = m_drawn.find(key);
        if (it == m_drawn.end())
            it = m_drawn.insert(key, pixmapIcon(m_paint, inks));
        return *it;
    }

    Painter m_paint;
    QHash<QRgb, QIcon> m_drawn; // by the text colour of a dark desktop; 0 for a light one
};

} // namespace

// An unknown name yields a null icon. For a known one, the new engine is handed to the QIcon,
// which takes ownership of it.
QIcon make(const QString &name)
{
    const auto it = painters().constFind(name);
    if (it == painters().constEnd())
        return {};
    return QIcon(new PaletteIconEngine(*it));
}

// The design is laid out in 32 units, and the scale maps it onto `size`; for size 64 every unit
// becomes 2 pixels.
QPixmap emblem(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    // The gradient's centre sits above and left of the circle's centre at (16, 16), giving a
    // highlight in the upper left that darkens toward the far edge.
    QRadialGradient glow(QPointF(12, 10), 20);
    glow.setColorAt(0, QColor(150, 190, 245));
    glow.setColorAt(1, QColor(50, 85, 160));
    p.setPen(QPen(QColor(30, 45, 90), 1));
    p.setBrush(glow);
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    // Two carets, the mark of the site's tags.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The two carets share the point (16, 19), so they join into one zigzag: white first, then
    // gold.
    p.drawPolyline(QPolygonF({QPointF(6, 19), QPointF(11, 9), QPointF(16, 19)}));
    p.setPen(QPen(QColor(255, 210, 80), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(16, 19), QPointF(21, 9), QPointF(26, 19)}));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    // A white bar under the carets, across x 9 to 23.
    p.drawLine(QPointF(9, 24), QPointF(23, 24));
    return pixmap;
}

} // namespace icons
