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

    explicit PanelStrip(QWidget *parent);
    void addPanel(QLabel *panel, int width);
    // Adds the main window's four panels, StatusPanel0..3: page name (a long path loses its
    // middle rather than its file name), caret line, caret column, nothing.
    void addStatusPanels();
    QLabel *panel(int index) const { return m_panels.value(index).label; }
    QSize sizeHint() const override { return {0, Height}; }
    QSize minimumSizeHint() const override { return {0, Height}; }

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
};
