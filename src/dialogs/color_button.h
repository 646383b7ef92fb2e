// Colour buttons of the dialogs: a drop-down palette button and a colour picker button.
#pragma once

#include <QColor>
#include <QFrame>
#include <QPushButton>
#include <QToolButton>

class QAbstractButton;
class UserPrompts;

namespace colorbutton {

// The toolkit's marker for "no particular colour". Colour texts convert it by its bytes, so
// its HTML colour text is "000000".
inline constexpr qint32 AutomaticColor = 0x20000000;

// A colour value (0x00BBGGRR, or a negative system colour) drawn as a framed swatch.
QPixmap swatch(qint32 value, const QSize &size, const QColor &frame = QColor(0x80, 0x80, 0x80));

// One choice of the palette: a colour value and the name shown as its hint.
struct PaletteEntry
{
    qint32 value;
    QString name;
};
// The standard colours (8 per row) and the system colours of the palette, in display order.
const QList<PaletteEntry> &standardColors();
const QList<PaletteEntry> &systemColors();

} // namespace colorbutton

// The drop-down palette of ColorDropDownButton: "Автоматически", the standard colours, the
// system colours and "Другие цвета...". It closes itself when a choice is made.
class ColorPalettePopup : public QFrame
{
    Q_OBJECT
public:
    explicit ColorPalettePopup(QWidget *parent = nullptr);

    // The button of a palette choice, found by its colour value (tests press it).
    QAbstractButton *buttonFor(qint32 value) const;
    QAbstractButton *automaticButton() const { return Automatic; }
    QAbstractButton *otherColorsButton() const { return OtherColors; }

    // Gives the keyboard focus to the choice of a colour value, or to "Автоматически".
    void focusChoice(qint32 value);

signals:
    void colorPicked(qint32 value);
    void otherColorsRequested();

protected:
    // The arrow keys move between the choices as they are laid out; Enter picks as Space does.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractButton *addChoice(const colorbutton::PaletteEntry &entry, QWidget *parent);
    QAbstractButton *neighbour(QAbstractButton *from, int key) const;

    QAbstractButton *Automatic = nullptr;
    QAbstractButton *OtherColors = nullptr;
    QList<QAbstractButton *> Choices;
    // Every button of the palette by the rows it is shown in, for the arrow keys.
    QList<QList<QAbstractButton *>> Rows;
};

// A button that shows its colour and drops down a palette of colours.
class ColorDropDownButton : public QToolButton
{
    Q_OBJECT
public:
    // "Другие цвета..." asks `prompts` for a colour.
    ColorDropDownButton(qint32 value, UserPrompts &prompts, QWidget *parent = nullptr);

    qint32 colorValue() const { return Value; }
    // Sets the colour and reports it through colorChanged.
    void setColorValue(qint32 value);

    ColorPalettePopup *palettePopup() const { return Popup; }
    void showPalette();

signals:
    void colorChanged(qint32 value);

private:
    void chooseOtherColor();
    void updateSwatch();

    qint32 Value;
    ColorPalettePopup *Popup;
    UserPrompts &Prompts;
};

// A button with a caption and a swatch; pressing it asks for a colour, starting at its own.
// OK there sets the colour and reports it, also when it is the same; Cancel changes nothing.
class ColorPickerButton : public QPushButton
{
    Q_OBJECT
public:
    // How the swatch looks: the tag dialogs' 16-pixel one with a grey frame, or one as high as
    // a line of the button's text, framed in the text colour (the nick builder).
    enum class Swatch { Fixed, TextHigh };

    ColorPickerButton(const QString &caption, qint32 value, UserPrompts &prompts,
                      QWidget *parent = nullptr, Swatch look = Swatch::Fixed);

    qint32 colorValue() const { return Value; }
    // Shows the colour without reporting it: only the user's confirmation reports a colour.
    void setColorValue(qint32 value);
    // Asks for a colour (what a press does).
    void pickColor();

signals:
    void colorChanged(qint32 value);

private:
    void updateSwatch();

    qint32 Value;
    UserPrompts &Prompts;
    Swatch Look;
};
