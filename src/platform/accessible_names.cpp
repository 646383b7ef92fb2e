#include "platform/accessible_names.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QWidget>

namespace accessiblenames {

namespace {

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

QAccessibleInterface *wholeTextFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && widget->property(ReadAsOne).toBool())
        return new WholeText(widget);
    return nullptr;
}

} // namespace

void followHint(QWidget *control)
{
    static auto *follower = new HintFollower;
    control->setAccessibleName(control->toolTip());
    if (!control->property(FollowsHint).toBool()) {
        control->setProperty(FollowsHint, true);
        control->installEventFilter(follower);
    }
}

void readAsOne(QWidget *widget, const QString &name)
{
    static const bool installed = [] {
        QAccessible::installFactory(wholeTextFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(ReadAsOne, true);
    widget->setAccessibleName(name);
}

} // namespace accessiblenames
