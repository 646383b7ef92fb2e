// The language loader: writes the texts of a language file into every window now open.
#pragma once

#include "options/relabel_table.h"

#include <QString>
#include <QStringList>

class QObject;

namespace relabel {

// Runs every step of allSteps() against the language file at path. A file that is missing,
// unreadable or a folder behaves as one in which every key is missing. Places that no open
// window provides are skipped; they are returned (and listed once in debug builds).
// A missing key of a Missing::Built step gives the control's own default: each control keeps
// the text it was built with when the loader first writes it, so no earlier file's text ever
// stands in for it.
QStringList applyLanguageFile(const QString &path);

// The text a read step gives when the language file lacks its key: the control's own default
// (Missing::Built), otherwise empty text; empty text too when no open window provides the control.
QString defaultText(const Step &step);

// Names the caption a missing key gives a control whose window shows another one until a
// language file is applied (the About item's "О программе..." beside its built "О программе",
// the "n/a" of an author the file does not name).
void setMissingKeyCaption(QObject *control, const QString &text);

// The places of allSteps() that no open window provides, changing nothing. Used by tests that
// check the real windows against the table.
QStringList unresolvedPlaces();

// The object a place names: the window itself, or the control inside it; nullptr when absent.
QObject *findPlace(const Place &place);

// Whether the object has the text the place names (the right kind of control, an item in range).
bool fits(const QObject *object, const Place &place);
// Reads or writes the text a place names on an object found by findPlace(); setText returns
// false and textOf gives empty text when the object is null or does not fit.
bool setText(QObject *object, const Place &place, const QString &text);
QString textOf(const QObject *object, const Place &place);

} // namespace relabel
