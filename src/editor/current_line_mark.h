// A faint band behind the displayed line that holds a text area's caret.
#pragma once

#include <QObject>

class TMemo;

class CurrentLineMark : public QObject
{
public:
    // Off until switched on; lives as long as `area`.
    explicit CurrentLineMark(TMemo *area);

    void setOn(bool on);
    bool isOn() const { return m_on; }

private:
    void mark();

    TMemo *m_area;
    bool m_on = false;
};
