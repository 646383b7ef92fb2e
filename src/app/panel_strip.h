// The status bar's panels side by side at their design widths; a panel too narrow for its
// number grows, and the first panel gives way in a narrow window.
#pragma once

#include <QFont>
#include <QList>
#include <QWidget>

class QLabel;

class PanelStrip : public QWidget
{
public:
    // The height of the status bar's panels.
    static constexpr int Height = 19;

    // Design widths, the first panel giving way; or each panel as wide as its text, side by
    // side as the status bar places its own widgets (call relayout() after a new text).
    enum class Widths { Design, Fit };

    explicit PanelStrip(QWidget *parent, Widths widths = Widths::Design);
    void addPanel(QLabel *panel, int width);
    // Adds the main window's four panels, StatusPanel0..3: page name (a long path loses its
    // middle rather than its file name), caret line, caret column, nothing.
    void addStatusPanels();
    QLabel *panel(int index) const { return m_panels.value(index).label; }
    QSize sizeHint() const override { return {m_fitWidth, Height}; }
    QSize minimumSizeHint() const override { return {m_fitWidth, Height}; }

    // The panels keep their widths, but a number too wide for its panel widens it (a page
    // of 100 000 lines), and the first panel gives way in a narrow window so that the caret
    // position stays in sight.
    void relayout();

protected:
    void resizeEvent(QResizeEvent *) override { relayout(); }

private:
    struct Panel
    {
        QLabel *label = nullptr;
        int width = 0;
        QString measuredText;
        QFont measuredFont;
        int needed = -1; // the width measuredText needs in measuredFont
    };
    QList<Panel> m_panels;
    Widths m_widths;
    int m_fitWidth = 0; // Fit: the panels' widths and the spaces between them
};
