// The page as the site shows it: caret-tag page text to a complete HTML document. Everything
// typed is escaped; the page runs no script and loads nothing but the pictures its tags name.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include "markup/site.h"

namespace markup {

struct SiteViewOptions
{
    bool images = true; // load pictures from the image store; otherwise show their captions
    // The image store's address (scheme, host and port), the one place pictures may come from.
    QString imageStore = site::imageStoreHost();
    // Link texts of the references whose titles only the site knows; %1 is the number.
    QString sectionText = QStringLiteral("Рубрика %1");
    QString fileText = QStringLiteral("Файл %1");
    QString articleText = QStringLiteral("Статья %1");
    // The caption shown for a picture whose tag gives none; %1 is the number.
    QString pictureText = QStringLiteral("Рисунок %1");
};

// The UTF-8 HTML document of the page. The page is read as the site's form receives it, its
// lines joined into one (line breaks removed), so a tag may go on over a line end; a line format
// holds for the rest of that one line, styles until "^n^", an alignment until the next one.
// Faulty tags show as typed.
QString PageToSiteHtml(QStringView page, const SiteViewOptions &options = {});
// The same document as UTF-8 bytes (what a file or the standard output receives), written
// without the intermediate UTF-16 copy.
QByteArray PageToSiteHtmlUtf8(QStringView page, const SiteViewOptions &options = {});

// A stretch of the document's body that stands alone: it closes every element it opens, and
// opens again the alignment or line format and the styles in force where it starts. Pieces end
// only where that changes nothing on the screen (at a line break, a rule, a running line or a
// new paragraph), and where the text says so rather than at fixed sizes, so that an edit changes
// the piece it falls in and seldom another.
struct SiteHtmlPiece
{
    QByteArray html;
    int lines = 0; // about how many lines it shows, for a view that lays it out only when seen
};
// The body of PageToSiteHtmlUtf8(page) in pieces: that document is the empty page's with the
// pieces, in order, in its body. A view can then replace only the pieces an edit changed.
QList<SiteHtmlPiece> PageToSiteHtmlPieces(QStringView page, const SiteViewOptions &options = {});

// A web or mail address a link may open: http, https, ftp and mailto; an address without a
// scheme is taken as http, or mailto when it looks like a mail address. Empty when the address
// may not be opened (a script address, say).
QString SafeLinkAddress(QStringView address);

} // namespace markup
