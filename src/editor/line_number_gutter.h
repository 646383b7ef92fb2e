// The numbers of a text area's paragraphs in a strip left of its text, each beside the first
// displayed line of its paragraph.
#pragma once

#include <QWidget>

class TMemo;

class LineNumberGutter : public QWidget
{
    Q_OBJECT
public:
    // Hidden until switched on; made a child of `area`.
    explicit LineNumberGutter(TMemo *area);

    // Shows or hides the strip, making room for it left of the text.
    void setOn(bool on);
    bool isOn() const { return m_on; }
    // Room for the largest number, with a little space either side.
    int neededWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Follows the area's size, font and paragraph count.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();

    TMemo *m_area;
    bool m_on = false;
};
