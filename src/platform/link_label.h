// LinkLabel: a label that opens something as a web link does, by the mouse and by the keyboard.
#pragma once

#include <QLabel>

// Tab reaches it and shows a focus mark; Enter or Space then reports activated(), which the
// owner connects to what a click does. A screen reader reads it as a link named by its text.
// The mouse stays the owner's (some open on the press, some on the release).
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(const QString &text, QWidget *parent = nullptr);

signals:
    void activated();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
