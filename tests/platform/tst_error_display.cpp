// The application error display: the full-stop rule, the caption, and the text the box shows.
#include "platform/error_display.h"
#include "platform/user_prompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class TestErrorDisplay : public QObject
{
    Q_OBJECT

private slots:
    void withFullStop_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");

        // A full stop is added when the last character's code lies above that of '.' (0x2E). For
        // example, '/' is 0x2F, so "path/" becomes "path/."; ')' is 0x29, so "Failed (5)" stays as
        // it is. Letters and digits all lie above.
        QTest::newRow("letter") << u"Error"_s << u"Error."_s;
        QTest::newRow("cyrillic letter") << u"Ошибка"_s << u"Ошибка."_s;
        QTest::newRow("digit") << u"Code 42"_s << u"Code 42."_s;
        // A text already ending in '.' is equal to it, not above it, so no second stop is added.
        QTest::newRow("full stop") << u"Done."_s << u"Done."_s;
        QTest::newRow("closing parenthesis") << u"Failed (5)"_s << u"Failed (5)"_s;
        QTest::newRow("quotation mark")
            << u"Cannot open file \"a.mv\""_s << u"Cannot open file \"a.mv\""_s;
        QTest::newRow("exclamation mark") << u"Stop!"_s << u"Stop!"_s;
        QTest::newRow("comma") << u"a,"_s << u"a,"_s;
        QTest::newRow("hyphen") << u"a-"_s << u"a-"_s;
        QTest::newRow("blank") << u"a "_s << u"a "_s;
        QTest::newRow("slash is above the full stop") << u"path/"_s << u"path/."_s;
        QTest::newRow("question mark is above") << u"Why?"_s << u"Why?."_s;
        QTest::newRow("colon is above") << u"Reason:"_s << u"Reason:."_s;
        // Empty text has no last character to test and stays empty.
        QTest::newRow("empty") << QString() << QString();
        // Only the last character counts: the full stop in the middle of the text does not stop
        // one being added at the end.
        QTest::newRow("open error")
            << u"Cannot open file \"/x/a.mv\". No such file or directory"_s
            << u"Cannot open file \"/x/a.mv\". No such file or directory."_s;
        QTest::newRow("write error")
            << u"Unable to write to /x/Settings.ini"_s << u"Unable to write to /x/Settings.ini."_s;
    }

    void withFullStop()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(errordisplay::withFullStop(text), shown);
    }

    void boxShowsTheFinalText()
    {
        QStringList shown;
        DialogUserPrompts prompts;
        // Each text gets its own zero-time timer, queued before showError. The test relies on
        // showError opening a modal box whose event loop lets the timer fire, read the text and
        // accept the box, so that showError returns.
        for (const QString &text : {u"Ошибка"_s, u"Done."_s}) {
            QTimer::singleShot(0, this, [&] {
                // If no modal QMessageBox is active when the timer fires, nothing is recorded, and
                // the comparison below reports it.
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    shown << box->text();
                    box->accept();
                }
            });
            prompts.showError(text);
        }
        // The box shows the full-stop form: a stop is added after the Cyrillic letter and not
        // doubled after "Done.".
        QCOMPARE(shown, (QStringList{u"Ошибка."_s, u"Done."_s}));
    }

    void criticalBoxWithTitle()
    {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // seen tells a timer that found no box apart from a box whose title and text happened to
        // be empty.
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        });
        DialogUserPrompts().showError(u"Текст ошибки"_s);
        QVERIFY(seen);
        // The caption must be the fixed program title, not the application or file name.
        QCOMPARE(title, u"Mirvale Rivi Razare"_s);
        QCOMPARE(text, u"Текст ошибки."_s);
        // Errors use the critical icon.
        QCOMPARE(icon, QMessageBox::Critical);
    }
};

// QTEST_MAIN builds a QApplication, which the message boxes need as widgets.
QTEST_MAIN(TestErrorDisplay)
#include "tst_error_display.moc"
