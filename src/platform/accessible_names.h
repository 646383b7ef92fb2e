// Accessible names a screen reader speaks where a control shows no text of its own.
#pragma once

#include <QLabel>

class QString;
class QWidget;

namespace accessiblenames {

// An icon-only button is named by its hint: now, and again whenever the hint changes (a
// language file relabels hints, never names).
void followHint(QWidget *control);

// The widget is read as one piece of text with this name, never as its child widgets one by
// one (a word drawn as separate letters).
void readAsOne(QWidget *widget, const QString &name);

} // namespace accessiblenames

// A label whose text means nothing alone (a bare number): a screen reader reads its accessible
// name, which says what it is, and its text as the value.
class NamedValueLabel : public QLabel
{
    Q_OBJECT
public:
    explicit NamedValueLabel(QWidget *parent = nullptr);
};
