// The floor the benchmarks compare the program with: a bare QPlainTextEdit in a window of the
// main window's size, with the page text area's font and word wrap, showing the page file named
// on the command line as the program reads it. Nothing else: no colours, checkers or panels.
#include "platform/fonts.h"
#include "platform/page_file.h"

#include <QApplication>
#include <QPlainTextEdit>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QPlainTextEdit edit;
    edit.setWindowTitle(QStringLiteral("Bare QPlainTextEdit"));
    edit.setFont(fonts::make(QStringLiteral("Lucida Console"), 10));
    edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Qt's default wrapping, as the program's: at word boundaries, or anywhere in a word longer
    // than the line.
    edit.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit.resize(535, 368);
    edit.show();
    if (argc > 1) {
        QByteArray bytes;
        QString error;
        if (!pagefile::readRaw(QString::fromLocal8Bit(argv[1]), &bytes, &error))
            qFatal("%s", qPrintable(error));
        edit.setPlainText(pagefile::toText(bytes));
        // Named as an editor names its window, so that the peers script sees the page shown.
        edit.setWindowTitle(QString::fromLocal8Bit(argv[1]).section(QLatin1Char('/'), -1) +
                            QStringLiteral(" - Bare QPlainTextEdit"));
    }
    return app.exec();
}
