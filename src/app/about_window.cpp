/*
 * Builds the About dialog. It has a gradient header with the emblem, the product words, the
 * edition and the version, then a grid of credits and underlined links, a banner of coloured
 * single letters, and the report and close buttons. Each link label is made by linkLabel, which
 * sends its keyboard activation to the matching LabelNClick slot. eventFilter recolours the links
 * on hover and turns a left release inside a link into the same slot. A palette watcher recolours
 * credits and links when the desktop changes between dark and light. The report button builds a
 * mailto link from the version and edition label texts.
 */
#include "app/about_window.h"

#include "app/icons.h"
#include "markup/site.h"
#include "platform/accessible_names.h"
#include "platform/dark_desktop.h"
#include "platform/fonts.h"
#include "platform/link_label.h"
#include "platform/user_prompts.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Hover colour for links. It is set on mouse move and replaced by the desktop link colour on
// leave.
const QColor LinkRed(255, 0, 0);

QFont courier(int pixels, bool bold)
{
    return fonts::makePixels(QStringLiteral("Courier New"), pixels, bold);
}

// Sets only the WindowText role, the one a QLabel draws its text with, and keeps the rest of the
// label's palette.
void ink(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// The label is created with parent as owner, so Qt deletes it with that parent.
QLabel *textLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font,
                  const QColor &color)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    ink(label, color);
    return label;
}

// The credits' dark grey is made for a light ground; on a dark desktop they take its text colour.
QColor creditInk()
{
    return darkdesktop::isDark() ? QGuiApplication::palette().color(QPalette::WindowText)
                                 : QColor(40, 40, 40);
}

// The header's product word: a dark text over a light copy one pixel off.
class EffectText : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    // Replaces QLabel's painting entirely. The light, partly transparent copy is drawn first, one
    // pixel right and down, and the dark text is drawn over it, so the light copy shows only as an
    // edge below and to the right. No frame or pixmap is drawn, and the palette colour is not
    // used. Both passes use the label's font and alignment.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(QColor(255, 255, 255, 170));
        p.drawText(rect().translated(1, 1), int(alignment()), text());
        p.setPen(QColor(65, 65, 65));
        p.drawText(rect(), int(alignment()), text());
    }
};

} // namespace

TAboutF::TAboutF(UserPrompts &prompts, QWidget *parent) : QDialog(parent), m_prompts(prompts)
{
    setObjectName(QStringLiteral("TAboutF"));
    setWindowTitle(QStringLiteral("О программе"));
    setFont(fonts::makePixels(QStringLiteral("Tahoma"), 11));

    // Header: emblem, product word and name, edition and version.
    auto *sPanel1 = new QFrame(this);
    sPanel1->setObjectName(QStringLiteral("sPanel1"));
    // The fixed height keeps the header from growing when the dialog has spare height.
    sPanel1->setFixedHeight(49);
    // Without auto fill the palette's Window brush is never painted, and the gradient would not
    // show.
    sPanel1->setAutoFillBackground(true);
    QPalette headerPalette = sPanel1->palette();
    // The gradient spans the dialog's minimum width of 401 pixels. A wider header keeps the end
    // colour past that point, as the default pad spread does.
    QLinearGradient gradient(0, 0, 401, 0);
    gradient.setColorAt(0, QColor(92, 135, 205));
    gradient.setColorAt(1, QColor(170, 195, 235));
    headerPalette.setBrush(QPalette::Window, gradient);
    sPanel1->setPalette(headerPalette);

    auto *Image1 = new QLabel(sPanel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(icons::emblem(32));
    Image1->setFixedSize(32, 32);
    Label1 = new EffectText(QStringLiteral("Mirvale"), sPanel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(courier(24, true));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    Label8 = textLabel(sPanel1, QStringLiteral("Label8"), QStringLiteral("Rivi Razare"),
                       courier(19, false), Qt::white);
    Label8->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    Label7 = textLabel(sPanel1, QStringLiteral("Label7"), QStringLiteral("Scribel Mirvale Edition"),
                       courier(12, true), Qt::black);
    Label2 = textLabel(sPanel1, QStringLiteral("Label2"), QStringLiteral("Version 1.4.1"),
                       courier(12, true), Qt::black);
    Label2->setToolTip(QStringLiteral("Дата сборки - 9 ноября 2008"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    // Bottom alignment sets the larger and the smaller word on a common bottom edge.
    titleRow->addWidget(Label1, 0, Qt::AlignBottom);
    titleRow->addWidget(Label8, 0, Qt::AlignBottom);
    titleRow->addStretch();
    auto *editionRow = new QHBoxLayout;
    editionRow->addWidget(Label7);
    editionRow->addStretch();
    editionRow->addWidget(Label2);
    auto *headerText = new QVBoxLayout;
    headerText->setSpacing(0);
    headerText->addLayout(titleRow);
    headerText->addLayout(editionRow);
    auto *header = new QHBoxLayout(sPanel1);
    header->setContentsMargins(8, 2, 8, 3);
    header->addWidget(Image1, 0, Qt::AlignVCenter);
    header->addLayout(headerText, 1);

    // Credits.
    auto *Label3 = textLabel(this, QStringLiteral("Label3"), QStringLiteral("Разработчик: Scribel"),
                             courier(12, true), creditInk());
    auto *Label6 = textLabel(this, QStringLiteral("Label6"), QStringLiteral("WAP-сайт:"),
                             courier(12, true), creditInk());
    // Only the host of the address is shown, while Label9Click opens the whole address. An address
    // without a scheme parses with an empty host, which leaves the label blank.
    Label9 = linkLabel(QStringLiteral("Label9"), QUrl(site::developerWapSite()).host());
    auto *Label5 =
        textLabel(this, QStringLiteral("Label5"), QStringLiteral("© Corvel SoftWare, 2007-2008"),
                  courier(12, true), creditInk());

    // A banner of single letters, red, yellow and green on black.
    auto *banner = new QFrame(this);
    banner->setObjectName(QStringLiteral("Banner"));
    banner->setAutoFillBackground(true);
    QPalette bannerPalette = banner->palette();
    bannerPalette.setColor(QPalette::Window, Qt::black);
    banner->setPalette(bannerPalette);
    auto *bannerRow = new QHBoxLayout(banner);
    bannerRow->setContentsMargins(4, 1, 4, 1);
    bannerRow->setSpacing(1);
    const QString bannerText = QStringLiteral("MIRVALE EDITION");
    const QColor bannerColors[] = {QColor(255, 60, 60), QColor(255, 220, 40), QColor(60, 220, 60)};
    // The colours cycle in order, so letters 0, 3, 6 and so on are red, 1, 4, 7 yellow, and 2, 5,
    // 8 green. With 15 characters the object names run from sLabel1 to sLabel15.
    for (int i = 0; i < bannerText.size(); ++i) {
        QLabel *letter = textLabel(banner, QStringLiteral("sLabel%1").arg(i + 1),
                                   bannerText.mid(i, 1), courier(12, true), bannerColors[i % 3]);
        letter->setAlignment(Qt::AlignCenter);
        // A fixed 10 pixel width per letter keeps the spacing even whatever each letter's own
        // width.
        letter->setFixedWidth(10);
        bannerRow->addWidget(letter);
    }
    // The letters are separate labels, so the whole text is handed to readAsOne together with the
    // frame.
    accessiblenames::readAsOne(banner, bannerText);

    Label10 = linkLabel(QStringLiteral("Label10"), QStringLiteral("Официальный сайт компании"));
    Label11 = linkLabel(QStringLiteral("Label11"), QStringLiteral("Новые версии и дополнения"));
    Label11->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label4 = linkLabel(QStringLiteral("Label4"), site::makerMail());

    auto *LabelMail = textLabel(this, QStringLiteral("LabelMail"), QStringLiteral("E-mail:"),
                                courier(12, true), creditInk());
    // The label pointers are captured by value, and the connection is tied to this dialog, which
    // owns the labels. On each change the credits take creditInk again and the links take the
    // desktop link colour, which also clears a hover red.
    connect(darkdesktop::PaletteWatch::instance(), &darkdesktop::PaletteWatch::changed, this,
            [credits = QList<QLabel *>{Label3, Label6, Label5, LabelMail},
             links = QList<QLabel *>{Label4, Label9, Label10, Label11}] {
                for (QLabel *label : credits)
                    ink(label, creditInk());
                for (QLabel *label : links)
                    ink(label, darkdesktop::linkColour());
            });

    auto *credits = new QGridLayout;
    credits->setContentsMargins(10, 6, 10, 0);
    credits->setHorizontalSpacing(6);
    credits->setVerticalSpacing(2);
    credits->addWidget(Label3, 0, 0, 1, 2);
    auto *wapRow = new QHBoxLayout;
    wapRow->setSpacing(6);
    wapRow->addWidget(Label6);
    wapRow->addWidget(Label9);
    wapRow->addStretch();
    credits->addLayout(wapRow, 1, 0, 1, 2);
    auto *mailRow = new QHBoxLayout;
    mailRow->setSpacing(6);
    mailRow->addWidget(LabelMail);
    mailRow->addWidget(Label4);
    mailRow->addStretch();
    credits->addLayout(mailRow, 2, 0, 1, 2);
    credits->addWidget(Label5, 3, 0);
    credits->addWidget(banner, 3, 1, Qt::AlignRight);
    credits->addWidget(Label10, 4, 0);
    credits->addWidget(Label11, 4, 1);

    auto *Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);

    Button2 = new QPushButton(QStringLiteral("Сообщить об ошибке"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Without auto-default, focusing the report button does not make it take Enter. Enter stays
    // with Close, which is the default button.
    Button2->setAutoDefault(false);
    Button1 = new QPushButton(QStringLiteral("Закрыть"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TAboutF::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TAboutF::Button2Click);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(10, 0, 10, 8);
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button1);

    auto *layout = new QVBoxLayout(this);
    // Zero outer margins let the header panel reach the dialog's edges; each inner layout sets its
    // own margins.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(sPanel1);
    layout->addLayout(credits);
    // The stretch takes any spare height, which keeps the bevel and the buttons at the bottom.
    layout->addStretch();
    layout->addWidget(Bevel1);
    layout->addLayout(buttons);

    // The size is never below 401 by 199 but grows with the contents. For example, a size hint of
    // 420 by 190 gives 420 by 199.
    setFixedSize(QSize(401, 199).expandedTo(sizeHint()));
}

// Makes an underlined link label in the link colour with a pointing cursor, and routes both its
// keyboard activation and its mouse release, through the event filter, to a click slot. The
// pointer comparisons run at activation time, after the constructor has stored the returned label
// in its member. A new link must therefore be assigned to a member and added to both branch
// chains, or it falls through to Label11Click.
QLabel *TAboutF::linkLabel(const QString &name, const QString &text)
{
    QFont font = fonts::makePixels(QStringLiteral("Tahoma"), 12);
    font.setUnderline(true);
    auto *label = new LinkLabel(text, this);
    label->setObjectName(name);
    label->setFont(font);
    setLinkColor(label, darkdesktop::linkColour());
    // The keyboard opens what a click opens.
    connect(label, &LinkLabel::activated, this, [this, label] {
        if (label == Label4)
            Label4Click();
        else if (label == Label9)
            Label9Click();
        else if (label == Label10)
            Label10Click();
        else
            Label11Click();
    });
    label->setCursor(Qt::PointingHandCursor);
    // Mouse tracking makes move events arrive with no button held, which the filter needs for the
    // hover colour.
    label->setMouseTracking(true);
    label->installEventFilter(this);
    return label;
}

void TAboutF::setLinkColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

bool TAboutF::eventFilter(QObject *watched, QEvent *event)
{
    // qobject_cast gives null for anything that is not a QLabel, and the pointer checks then
    // narrow handling to the four link labels.
    auto *label = qobject_cast<QLabel *>(watched);
    if (label && (label == Label4 || label == Label9 || label == Label10 || label == Label11)) {
        switch (event->type()) {
        case QEvent::MouseMove:
            setLinkColor(label, LinkRed);
            break;
        case QEvent::Leave:
            setLinkColor(label, darkdesktop::linkColour());
            break;
        // A release counts only for the left button and only inside the label, so pressing on a
        // link and dragging off it opens nothing.
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
                label->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
                if (label == Label4)
                    Label4Click();
                else if (label == Label9)
                    Label9Click();
                else if (label == Label10)
                    Label10Click();
                else
                    Label11Click();
            }
            break;
        default:
            break;
        }
    }
    // The filter never consumes the event itself; the result is left to the base class.
    return QDialog::eventFilter(watched, event);
}

void TAboutF::showEvent(QShowEvent *event)
{
    // Focus is set after the base show, so Close has it each time the dialog opens, also when it
    // is shown again.
    QDialog::showEvent(event);
    Button1->setFocus();
}

// The links ignore whether the shell could open them.
void TAboutF::Label4Click()
{
    // The bare address gets the mailto scheme in front; nothing is escaped.
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + site::makerMail()));
}
void TAboutF::Label9Click()
{
    QDesktopServices::openUrl(QUrl(site::developerWapSite()));
}
void TAboutF::Label10Click()
{
    QDesktopServices::openUrl(QUrl(site::makerSite()));
}
void TAboutF::Label11Click()
{
    QDesktopServices::openUrl(QUrl(site::programHomePage()));
}

void TAboutF::Button1Click()
{
    // Closes the dialog with the Accepted result.
    accept();
}

QString TAboutF::errorReportLink(const QString &version, const QString &edition)
{
    // The subject is the fixed words followed by the version text, a space and the edition text,
    // each taken as given. For example, version "Version 1.4.1" and edition "E" make the subject
    // end in "Version 1.4.1 E".
    const QString subject =
        QStringLiteral("Ошибка приложения Scribel Mirvale Edition. ") + version + u' ' + edition;
    const QString body = QStringLiteral("Уважаемый автор программы Scribel Mirvale Edition!") +
                         QStringLiteral("%0d") +
                         QStringLiteral("Мною была обнаружена ошибка. Адрес ошибки - ...");
    return QStringLiteral("mailto:") + site::makerMail() + QStringLiteral("?subject=") + subject +
           QStringLiteral("&body=") + body;
}

void TAboutF::Button2Click()
{
    // Tolerant parsing lets the raw spaces and non-ASCII text of the subject and body through and
    // keeps the already escaped "%0d" as it is.
    const QUrl link(errorReportLink(Label2->text(), Label7->text()), QUrl::TolerantMode);
    // openUrl returns false when no handler takes the link, and only then is the message told.
    if (!QDesktopServices::openUrl(link))
        m_prompts.tell(QStringLiteral("Авто метод потерпел неудачу."), this);
}
