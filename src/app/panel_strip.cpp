#include "app/panel_strip.h"

#include "platform/accessible_names.h"
#include "platform/eliding_label.h"

#include <QLabel>
#include <QStyle>

namespace {

// The main window's four status panels: width and alignment.
struct PanelLayout
{
    int width;
    Qt::Alignment alignment;
};
constexpr PanelLayout StatusPanels[4] = {{450, Qt::AlignLeft | Qt::AlignVCenter},
                                         {30, Qt::AlignCenter},
                                         {30, Qt::AlignCenter},
                                         {50, Qt::AlignRight | Qt::AlignVCenter}};

} // namespace

PanelStrip::PanelStrip(QWidget *parent, Widths widths) : QWidget(parent), m_widths(widths)
{
    setMinimumWidth(0);
}

void PanelStrip::addPanel(QLabel *panel, int width)
{
    panel->setParent(this);
    m_panels.append({panel, width, QString(), QFont(), -1});
}

void PanelStrip::addStatusPanels()
{
    for (int i = 0; i < 4; ++i) {
        QLabel *panel = i == 0   ? new ElidingLabel(Qt::ElideMiddle)
                        : i == 3 ? new QLabel
                                 : new NamedValueLabel;
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setAlignment(StatusPanels[i].alignment);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setIndent(3);
        addPanel(panel, StatusPanels[i].width);
    }
    // A bare number means nothing to a screen reader: the position panels say what they count.
    m_panels[1].label->setAccessibleName(QStringLiteral("строка"));
    m_panels[2].label->setAccessibleName(QStringLiteral("столбец"));
}

void PanelStrip::relayout()
{
    if (m_widths == Widths::Fit) {
        const int spacing = qMax(0, style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
        int x = 0;
        for (const Panel &panel : std::as_const(m_panels)) {
            if (panel.label->isHidden())
                continue;
            // A fixed size: a new text then lays out neither the strip nor the status bar, whose
            // own layout would repaint every panel of it; the owner calls this after each text.
            const int width = panel.label->sizeHint().width();
            panel.label->setFixedSize(width, height());
            panel.label->move(x, 0);
            x += width + spacing;
        }
        const int needed = qMax(0, x - spacing);
        if (needed != m_fitWidth) {
            m_fitWidth = needed;
            updateGeometry();
        }
        return;
    }
    QList<int> widths;
    int others = 0;
    for (Panel &panel : m_panels) {
        // Measured again only when the text or the font changed: the caret's position is
        // reported several times for every key.
        if (panel.measuredText != panel.label->text() ||
            panel.measuredFont != panel.label->font() || panel.needed < 0) {
            panel.measuredText = panel.label->text();
            panel.measuredFont = panel.label->font();
            panel.needed = panel.label->fontMetrics().horizontalAdvance(panel.measuredText) +
                           2 * (panel.label->frameWidth() + panel.label->indent()) + 2;
        }
        widths << qMax(panel.width, panel.needed);
        if (widths.size() > 1)
            others += widths.last();
    }
    if (!widths.isEmpty())
        widths[0] = qBound(0, width() - others, m_panels[0].width);
    int x = 0;
    for (qsizetype i = 0; i < m_panels.size(); ++i) {
        m_panels[i].label->setGeometry(x, 0, widths[i], height());
        x += widths[i];
    }
}
