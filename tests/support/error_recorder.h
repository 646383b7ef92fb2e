// Records the messages the program shows through its error display, in place of the message box.
#pragma once

#include "platform/error_display.h"

#include <QStringList>

namespace testsupport {

// Every message shown since the recorder was last put in place.
inline QStringList g_errors;

inline void recordError(const QString &text)
{
    g_errors << text;
}

// Puts the recorder in place of the message box, with nothing recorded yet.
inline void recordErrors()
{
    g_errors.clear();
    errordisplay::setHandler(&recordError);
}

// Records the errors while it lives, then puts back whatever handled them before.
class ErrorCapture
{
public:
    ErrorCapture() : m_before(errordisplay::setHandler(&recordError)) { g_errors.clear(); }
    ~ErrorCapture() { errordisplay::setHandler(m_before); }
    ErrorCapture(const ErrorCapture &) = delete;
    ErrorCapture &operator=(const ErrorCapture &) = delete;

private:
    errordisplay::Handler m_before;
};

} // namespace testsupport
