/*
 * Gives controls names for a screen reader. followHint copies a control's tooltip into its
 * accessible name and keeps the two in step through one shared event filter. readAsOne and
 * NamedValueLabel each make sure an accessibility factory is installed, once per process. That
 * factory gives marked widgets and these labels their own interfaces: a marked widget reads as
 * static text with no children, and a label gives its text as the value. Every other object gets
 * nullptr, which leaves it to Qt's default interfaces.
 */
#include "platform/accessible_names.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace accessiblenames {

namespace {

// Dynamic property names set on a widget; followHint and the factory test them.
constexpr char FollowsHint[] = "accessiblenames.followsHint";
constexpr char ReadAsOne[] = "accessiblenames.readAsOne";

// Copies the hint into the name whenever a followed control's hint changes.
class HintFollower : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTipChange) {
            if (auto *control = qobject_cast<QWidget *>(watched))
                control->setAccessibleName(control->toolTip());
        }
        // Returning false lets the tooltip change still reach the control.
        return false;
    }
};

// A widget read as one text: no children, its accessible name as its whole content.
class WholeText : public QAccessibleWidget
{
public:
    explicit WholeText(QWidget *widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
};

// A label read as its name, with its text as the value.
class NamedValueText : public QAccessibleWidget
{
public:
    explicit NamedValueText(NamedValueLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    // The readAsOne mark is tested first, so a NamedValueLabel that readAsOne also marked gets
    // WholeText.
    if (widget && widget->property(ReadAsOne).toBool())
        return new WholeText(widget);
    if (auto *label = qobject_cast<NamedValueLabel *>(object))
        return new NamedValueText(label);
    return nullptr;
}

void installFactory()
{
    // The function-local static runs the installation once, however many labels or readAsOne calls
    // ask for it.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void followHint(QWidget *control)
{
    // One filter object serves every followed control and is never deleted.
    static auto *follower = new HintFollower;
    control->setAccessibleName(control->toolTip());
    // The property keeps the filter from being installed a second time on a control that is
    // followed again.
    if (!control->property(FollowsHint).toBool()) {
        control->setProperty(FollowsHint, true);
        control->installEventFilter(follower);
    }
}

void readAsOne(QWidget *widget, const QString &name)
{
    installFactory();
    widget->setProperty(ReadAsOne, true);
    widget->setAccessibleName(name);
}

} // namespace accessiblenames

NamedValueLabel::NamedValueLabel(QWidget *parent) : QLabel(parent)
{
    accessiblenames::installFactory();
}
