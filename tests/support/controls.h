// Finds a window's controls by object name; a missing one stops the test program at once.
#pragma once

#include <QObject>
#include <QString>

namespace testsupport {

template <class T> T *child(const QObject *parent, const char *name)
{
    T *control = parent->findChild<T *>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

} // namespace testsupport
