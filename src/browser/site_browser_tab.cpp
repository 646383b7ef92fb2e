/*
 * Builds the Browser tab: a toolbar of back, forward, reload, stop and personal-page buttons, an
 * editable address box, a Go button and a progress bar, above an HtmlView with a two-section
 * header strip below it. The functions in sitebrowser compute the bar's position and text, the
 * fixed address list and the personal page address. Requests from the buttons and the address box
 * go through navigate and showingRefusal, which turn a NavigateError into an error prompt and a
 * false result. The view's before-navigate event writes the address into both the box and the
 * header's second section, and its progress event moves the bar and emits statusText. Help menu
 * items bypass the view and open their addresses on the desktop.
 */
#include "browser/site_browser_tab.h"

#include "browser/html_view.h"
#include "browser/message_tab.h"
#include "markup/site.h"
#include "platform/accessible_names.h"
#include "platform/interface_texts.h"
#include "platform/user_prompts.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace sitebrowser {

qint64 progressPosition(qint32 progress, qint32 progressMax)
{
    // Zero or negative progress lands here, and so does a total of 0 or 1, which also keeps the
    // division below from dividing by zero. Example: 512 of 2048 gives 51200 / 2048 = 25.
    if (progress < 1 || progressMax < 2)
        return 1;
    // 64 bits hold any 32-bit count times 100.
    return qint64(progress) * 100 / progressMax;
}

QString progressText(qint32 progress, qint32 progressMax)
{
    // Integer division truncates: 1500 of 3000 bytes reads as 1 of 2, and anything under 1024
    // reads as 0.
    return QStringLiteral("Прочитано %1 Kбайт из %2").arg(progress / 1024).arg(progressMax / 1024);
}

QStringList addressList()
{
    const QString home = site::homeAddress();
    QStringList list{home};
    // The home address comes first, then five "/rub?rid=" entries, which makes six entries in all.
    for (const char *rubric : {"4", "50", "8522", "4040", "42"})
        list << home + QStringLiteral("/rub?rid=") + QLatin1String(rubric);
    return list;
}

namespace {

// Percent-encodes what would cut the address short or move into another part of it.
QString encodeCredential(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        const bool special = u == u'#' || u == u'?' || u == u'%' || u == u'/' || u == u'\\';
        // Any character outside both sets is kept as it is, non-ASCII letters included. Only the
        // special, blank and control characters are encoded.
        const bool blankOrControl = u <= 0x20 || (u >= 0x7f && u <= 0x9f) || c.isSpace();
        if (!special && !blankOrControl) {
            out.append(c);
            continue;
        }
        // The character's UTF-8 bytes each become "%XX": the first "%" stays literal, and arg
        // fills %1 with the byte as two zero-padded hex digits, so "#" → "%23" and U+0085 →
        // "%C2%85". The uchar cast keeps bytes at or above 0x80 from turning negative.
        for (const char byte : QString(c).toUtf8())
            out += QStringLiteral("%%1").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

} // namespace

QString personalPageAddress(const QString &login, const QString &password)
{
    // With both strings empty the result is the home address followed by "/-".
    return site::homeAddress() + u'/' + encodeCredential(login) + u'-' + encodeCredential(password);
}

} // namespace sitebrowser

namespace {

// The header's sections: widths at start and the most the user may drag them to.
constexpr int SectionWidth[2] = {255, 470};
constexpr int SectionMaxWidth[2] = {500, 1000};

} // namespace

SiteBrowserTab::SiteBrowserTab(UserPrompts &prompts, QWidget *parent)
    : QWidget(parent), m_prompts(prompts)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setIconSize(QSize(20, 20));
    addButton(bar, "ToolButton19", QStringLiteral("Назад"), QStyle::SP_ArrowBack,
              &SiteBrowserTab::ToolButton19Click);
    addButton(bar, "ToolButton21", QStringLiteral("Вперед"), QStyle::SP_ArrowForward,
              &SiteBrowserTab::ToolButton21Click);
    addButton(bar, "ToolButton4", QStringLiteral("Обновить страницу"), QStyle::SP_BrowserReload,
              &SiteBrowserTab::ToolButton4Click);
    addButton(bar, "ToolButton5", QStringLiteral("Остановить"), QStyle::SP_BrowserStop,
              &SiteBrowserTab::ToolButton5Click);
    addButton(bar, "ToolButton6", QStringLiteral("Персональная страница"), QStyle::SP_DirHomeIcon,
              &SiteBrowserTab::ToolButton6Click);

    m_address = new QComboBox(bar);
    m_address->setObjectName(QStringLiteral("IEAddress1"));
    m_address->setEditable(true);
    m_address->setInsertPolicy(QComboBox::NoInsert); // the list never grows
    // Enter opens the address as typed, not a list entry that happens to start with it.
    m_address->setCompleter(nullptr);
    // The list's first entry, the home address, is what the box shows at start.
    m_address->addItems(sitebrowser::addressList());
    m_address->setCurrentIndex(0);
    m_address->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Narrow enough that the progress bar stays on the toolbar at the first-start window size.
    m_address->setMinimumContentsLength(12);
    // The box would otherwise pick the entry matching a typed text whenever editing ends and
    // report it as chosen, so that merely leaving the box opened a page. Only a choice made
    // in the list opens it; Enter is handled on its own below (the box would also report an
    // entry matching the text as chosen on Enter, opening it twice).
    disconnect(m_address->lineEdit(), &QLineEdit::editingFinished, m_address, nullptr);
    disconnect(m_address->lineEdit(), &QLineEdit::returnPressed, m_address, nullptr);
    // With the line edit's own signals cut off above, activated fires only for an entry picked in
    // the popup.
    connect(m_address, &QComboBox::activated, this, &SiteBrowserTab::IEAddress1Select);
    connect(m_address->lineEdit(), &QLineEdit::returnPressed, this,
            &SiteBrowserTab::IEAddress1KeyDown);
    bar->addWidget(m_address);

    addButton(bar, "ToolButton1", QStringLiteral("Перейти"), QStyle::SP_MediaPlay,
              &SiteBrowserTab::ToolButton1Click);

    m_progress = new QProgressBar(bar);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    // Starts at 1, the value progressPosition gives when there is nothing to show.
    m_progress->setValue(1);
    m_progress->setTextVisible(false);
    m_progress->setFixedSize(150, 16);
    bar->addWidget(m_progress);
    layout->addWidget(bar);

    m_view = new HtmlView(this, HtmlView::Profile::MainWindow);
    m_view->setObjectName(QStringLiteral("WebBrowser1"));
    layout->addWidget(m_view, 1);
    // Binds this view's before-navigate and progress events to the handlers below.
    attachView(m_view);

    // The model has no rows and two columns. Column 1's header item carries the current address,
    // which WebBrowser1BeforeNavigate2 writes and addressText reads.
    m_headerModel = new QStandardItemModel(0, 2, this);
    m_headerModel->setHorizontalHeaderItem(
        0, new QStandardItem(style()->standardIcon(QStyle::SP_DriveNetIcon), QString()));
    m_headerModel->setHorizontalHeaderItem(
        1, new QStandardItem(style()->standardIcon(QStyle::SP_FileLinkIcon), QString()));
    m_header = new QHeaderView(Qt::Horizontal, this);
    m_header->setObjectName(QStringLiteral("StatusBar2"));
    m_header->setModel(m_headerModel);
    m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_header->setSectionsClickable(false);
    m_header->setStretchLastSection(false);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    for (int i = 0; i < 2; ++i)
        m_header->resizeSection(i, SectionWidth[i]);
    // A section dragged past its limit is set back to it: dragging section 0 to 600 returns it to
    // 500. The resizeSection call emits this signal again, but the size then equals the limit, so
    // it stops there.
    connect(m_header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (section < 2 && size > SectionMaxWidth[section])
            m_header->resizeSection(section, SectionMaxWidth[section]);
    });
    // A strip along the bottom: as high as its text, never sharing the view's height.
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_header->setFixedHeight(m_header->sizeHint().height());
    layout->addWidget(m_header);
}

QToolButton *SiteBrowserTab::addButton(QToolBar *bar, const char *name, const QString &hint,
                                       int standardIcon, void (SiteBrowserTab::*slot)())
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    accessiblenames::followHint(button);
    // The icon arrives as an int and is cast back to a StandardPixmap.
    button->setIcon(style()->standardIcon(QStyle::StandardPixmap(standardIcon)));
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, slot);
    bar->addWidget(button);
    return button;
}

QString SiteBrowserTab::personalPageAddress() const
{
    // Credentials are read on each call. Without a provider, login and password are both empty.
    const auto [login, password] = m_credentials ? m_credentials() : std::pair<QString, QString>();
    return sitebrowser::personalPageAddress(login, password);
}

void SiteBrowserTab::attachView(HtmlView *view)
{
    // A preview that has not been built yet is passed over. UniqueConnection keeps a view attached
    // twice from firing each handler twice.
    if (!view)
        return;
    connect(view, &HtmlView::OnBeforeNavigate2, this, &SiteBrowserTab::WebBrowser1BeforeNavigate2,
            Qt::UniqueConnection);
    connect(view, &HtmlView::OnProgressChange, this, &SiteBrowserTab::WebBrowser1ProgressChange,
            Qt::UniqueConnection);
}

void SiteBrowserTab::attachMessagePreview(MessageTab *tab)
{
    if (tab)
        attachView(tab->preview());
}

void SiteBrowserTab::connectHelpMenu(const HelpMenuActions &items)
{
    // Each address is computed when its item is triggered, so the personal page uses the
    // credentials current at the click.
    const std::pair<QAction *, std::function<QString()>> addresses[] = {
        {items.CorvelSoftWare1, [] { return site::makerSite(); }},
        {items.homepage1, [] { return site::programHomePage(); }},
        {items.Mirvale1, [] { return site::homeAddress(); }},
        {items.personalpage1, [this] { return personalPageAddress(); }},
    };
    for (const auto &[action, address] : addresses) {
        if (!action)
            continue;
        connect(action, &QAction::triggered, this, [this, address] {
            const QString text = address();
            // If the desktop cannot open the address, the CannotOpenInBrowser text is shown with
            // that address filled in.
            if (!QDesktopServices::openUrl(QUrl(text)))
                m_prompts.showError(
                    interfacetexts::text(interfacetexts::CannotOpenInBrowser).arg(text), this);
        });
    }
}

void SiteBrowserTab::openHomeAddress()
{
    navigate(site::homeAddress());
}

QString SiteBrowserTab::addressText() const
{
    // Relies on the header item for column 1 that the constructor creates.
    return m_headerModel->horizontalHeaderItem(1)->text();
}

void SiteBrowserTab::WebBrowser1BeforeNavigate2(const QString &url)
{
    // Every attached view reports here, the message preview included, so its navigations also show
    // in the box and the header.
    m_address->setEditText(url);
    m_headerModel->horizontalHeaderItem(1)->setText(url);
}

void SiteBrowserTab::copyAddressIntoHint()
{
    // The view reports a navigation as it starts it, so the header already shows its address.
    m_header->setToolTip(addressText());
}

// Positions above 100, when more arrived than announced, are clamped to the bar's maximum: 3000 of
// 2000 gives 150, which is shown as 100.
void SiteBrowserTab::WebBrowser1ProgressChange(int progress, int progressMax)
{
    // Values beyond the range would be ignored by the bar; they mean "all of it".
    m_progress->setValue(int(
        qMin<qint64>(sitebrowser::progressPosition(progress, progressMax), m_progress->maximum())));
    // A report with no progress moves the bar but emits no text.
    if (progress > 0)
        emit statusText(sitebrowser::progressText(progress, progressMax));
}

bool SiteBrowserTab::showingRefusal(const std::function<void()> &request)
{
    // Only NavigateError is caught; any other exception from the request passes through to the
    // caller.
    try {
        request();
        return true;
    } catch (const NavigateError &e) {
        m_prompts.showError(QString::fromStdString(e.what()), this);
        return false;
    }
}

bool SiteBrowserTab::navigate(const QString &address)
{
    // Capturing by reference is sound here because the request runs before showingRefusal returns.
    return showingRefusal([&] { m_view->Navigate(address); });
}

void SiteBrowserTab::ToolButton19Click()
{
    showingRefusal([this] { m_view->GoBack(); });
}

void SiteBrowserTab::ToolButton21Click()
{
    showingRefusal([this] { m_view->GoForward(); });
}

void SiteBrowserTab::ToolButton4Click()
{
    m_view->Refresh();
}
void SiteBrowserTab::ToolButton5Click()
{
    m_view->Stop();
}

void SiteBrowserTab::ToolButton6Click()
{
    // The hint changes only when the view accepted the navigation.
    if (navigate(personalPageAddress()))
        copyAddressIntoHint();
}

void SiteBrowserTab::ToolButton1Click()
{
    const QString text = m_address->currentText();
    // Navigation is tried even for a blank address. Because of the short circuit, the blank check
    // runs only after an accepted request, and a blank address leaves the hint as it was.
    if (navigate(text) && !text.trimmed().isEmpty())
        copyAddressIntoHint();
}

void SiteBrowserTab::IEAddress1Select()
{
    // Unlike Go, choosing an entry or pressing Enter leaves the header's hint unchanged.
    navigate(m_address->currentText());
}

void SiteBrowserTab::IEAddress1KeyDown()
{
    navigate(m_address->currentText());
}
