#include "app/tag_problems.h"

#include "app/panel_strip.h"
#include "editor/highlighting_memo.h"
#include "editor/tag_checker.h"
#include "editor/underline_layer.h"
#include "platform/dark_desktop.h"
#include "platform/interface_texts.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

QLabel *statusLabel(const char *name, PanelStrip *strip)
{
    auto *label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setIndent(3);
    strip->addPanel(label, 0);
    return label;
}

} // namespace

TagProblems::TagProblems(const Parts &parts, QObject *parent) : QObject(parent), m_parts(parts)
{
    setObjectName(QStringLiteral("TagProblems"));
    m_pageChecker = new TagChecker(parts.page);
    m_listTimer = new QTimer(this);
    m_listTimer->setSingleShot(true);
    m_listTimer->setInterval(50);
    connect(m_listTimer, &QTimer::timeout, this, &TagProblems::fillList);
    m_messageChecker = new TagChecker(parts.message);

    // After the four standard panels: the problem count of the active text area, and the
    // length of the page's one-line form.
    m_panels = new PanelStrip(parts.statusBar, PanelStrip::Widths::Fit);
    m_panels->setObjectName(QStringLiteral("TagProblemPanels"));
    m_count = statusLabel("TagProblemCount", m_panels);
    m_length = statusLabel("OneLineLength", m_panels);
    parts.statusBar->addPermanentWidget(m_panels);
    for (TagChecker *checker : {m_pageChecker, m_messageChecker})
        connect(checker, &TagChecker::problemsChanged, this, [this] {
            showCount();
            // A big page is checked in many slices: the list is filled once they are done.
            m_listTimer->start();
        });
    connect(parts.page, &QPlainTextEdit::textChanged, this, &TagProblems::showLength);
    connect(parts.tabs, &QTabWidget::currentChanged, this, [this] {
        showCount();
        showListWithItsTabs();
        fillList();
    });

    // The problem list, docked under the tabs; a click takes the caret to the problem.
    m_dock = new QDockWidget(parts.window);
    m_dock->setObjectName(QStringLiteral("TagProblemsDock"));
    m_list = new QTreeWidget(m_dock);
    m_list->setObjectName(QStringLiteral("TagProblemsList"));
    m_list->setColumnCount(3);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);
    m_list->header()->setStretchLastSection(true);
    m_dock->setWidget(m_list);
    m_dock->hide();
    QAction *listItem = parts.listItem;
    connect(listItem, &QAction::toggled, this, [this](bool on) {
        // Asked for on the Browser tab, the list comes with the page it lists.
        if (on && !listBelongsToTab())
            m_parts.tabs->setCurrentWidget(m_parts.pageTab);
        showListWithItsTabs();
    });
    connect(m_dock, &QDockWidget::visibilityChanged, this, [this, listItem](bool visible) {
        // Hidden with the window minimised or for another tab is not closed by the user.
        if (!m_parts.window->isMinimized() && !m_placingDock)
            listItem->setChecked(m_dock->isVisible() || visible);
        fillList();
    });
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        goTo(activeMemo(), item->data(0, Qt::UserRole).toInt(),
             item->data(1, Qt::UserRole).toInt());
    });
    connect(m_list, &QTreeWidget::itemClicked, m_list, &QTreeWidget::itemActivated);

    connect(parts.nextItem, &QAction::triggered, this, &TagProblems::nextProblem);
    connect(parts.previousItem, &QAction::triggered, this, &TagProblems::previousProblem);

    parts.window->installEventFilter(this);
    // A switch between a light and a dark desktop: the count's purple follows it.
    connect(darkdesktop::PaletteWatch::instance(), &darkdesktop::PaletteWatch::changed, this,
            &TagProblems::showCount);
    retranslate(); // also shows the count and the length
}

TagChecker *TagProblems::checkerOf(TMemo *memo) const
{
    if (memo == m_parts.page)
        return m_pageChecker;
    return memo == m_parts.message ? m_messageChecker : nullptr;
}

int TagProblems::oneLineLength(const TMemo *memo)
{
    // Every block but the last ends in a line break, which the one-line form drops; the
    // document counts one more character than it holds.
    const QTextDocument *document = memo->document();
    return document->characterCount() - document->blockCount();
}

void TagProblems::showCount()
{
    const TagChecker *checker = checkerOf(activeMemo());
    const int count = checker ? checker->count() : 0;
    m_count->setText(interfacetexts::text(interfacetexts::ProblemCount).arg(count));
    // A count above zero stands out in bold purple; no problems reads as plain text. Only the
    // weight and the ink are set, so the count keeps the status bar's font and size, and its
    // purple is a lighter one on a dark desktop.
    QFont weight;
    weight.setBold(true);
    m_count->setFont(count ? weight : QFont());
    QPalette ink;
    if (count)
        ink.setColor(QPalette::WindowText,
                     darkdesktop::isDark() ? QColor(0xE0, 0x90, 0xFF) : QColor(0xA0, 0x00, 0xA0));
    m_count->setPalette(ink);
    m_panels->relayout(); // a text is never cut short, not even until the next layout pass
}

void TagProblems::showLength()
{
    m_length->setText(
        interfacetexts::text(interfacetexts::OneLineLength).arg(oneLineLength(m_parts.page)));
    m_panels->relayout();
}

void TagProblems::fillList()
{
    if (!m_dock->isVisible())
        return;
    const TagChecker *checker = checkerOf(activeMemo());
    m_list->clear();
    if (!checker)
        return;
    QList<QTreeWidgetItem *> items;
    for (const TagChecker::Problem &problem : checker->problems()) {
        auto *item = new QTreeWidgetItem(
            {QString::number(problem.line), QString::number(problem.column), problem.message});
        item->setData(0, Qt::UserRole, problem.position);
        item->setData(1, Qt::UserRole, problem.length);
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    m_list->addTopLevelItems(items);
}

void TagProblems::goTo(TMemo *memo, int position, int length)
{
    if (!memo)
        return;
    QTextCursor cursor(memo->document());
    cursor.setPosition(qMin(position, memo->document()->characterCount() - 1));
    cursor.setPosition(qMin(position + length, memo->document()->characterCount() - 1),
                       QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
    memo->setFocus();
    // The status bar shows where the caret went, as after a click in the text.
    memo->UpdatePosition();
}

bool TagProblems::listBelongsToTab() const
{
    const QWidget *tab = m_parts.tabs->currentWidget();
    return tab == m_parts.pageTab || tab == m_parts.messageTab;
}

void TagProblems::showListWithItsTabs()
{
    // The list belongs to the text areas' tabs: on the Browser tab it would only squeeze the
    // site's page. Its menu item keeps its tick meanwhile.
    const bool wanted = m_parts.listItem->isChecked() && listBelongsToTab();
    if (m_dock->isVisible() == wanted)
        return;
    m_placingDock = true;
    m_dock->setVisible(wanted);
    m_placingDock = false;
}

void TagProblems::nextProblem()
{
    goToProblem(true);
}

void TagProblems::previousProblem()
{
    goToProblem(false);
}

void TagProblems::goToProblem(bool forward)
{
    TMemo *memo = activeMemo();
    TagChecker *checker = checkerOf(memo);
    if (!checker)
        return;
    checker->checkNow();
    const QTextCursor cursor = memo->textCursor();
    const UnderlineLayer *layer = checker->layer();
    // A problem right at the caret is the next one, unless it is the one selected already.
    const auto mark =
        forward ? layer->nextMark(cursor.selectionStart() - (cursor.hasSelection() ? 0 : 1),
                                  UnderlineLayer::Problem)
                : layer->previousMark(cursor.selectionStart(), UnderlineLayer::Problem);
    if (mark)
        goTo(memo, mark->start, mark->length);
    else
        QApplication::beep();
}

void TagProblems::retranslate()
{
    using namespace interfacetexts;
    m_pageChecker->recheckAll();
    m_messageChecker->recheckAll();
    QString title = m_parts.listItem->text();
    m_dock->setWindowTitle(title.remove(QLatin1Char('&')));
    m_list->setAccessibleName(m_dock->windowTitle());
    m_list->setHeaderLabels({text(ProblemLine), text(ProblemColumn), text(ProblemMessage)});
    // The list counts paragraphs, the status bar displayed lines: the headers say which.
    m_list->headerItem()->setToolTip(0, text(ProblemLineHint));
    m_list->headerItem()->setToolTip(1, text(ProblemColumnHint));
    m_list->header()->resizeSection(0, m_list->fontMetrics().horizontalAdvance(text(ProblemLine)) +
                                           24);
    m_list->header()->resizeSection(
        1, m_list->fontMetrics().horizontalAdvance(text(ProblemColumn)) + 24);
    showCount();
    showLength();
}

bool TagProblems::eventFilter(QObject *watched, QEvent *event)
{
    // A new language file: the texts set here follow it; the checkers' messages too.
    if (watched == m_parts.window && event->type() == QEvent::LanguageChange)
        QMetaObject::invokeMethod(this, &TagProblems::retranslate, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}
