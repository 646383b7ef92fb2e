// The dialog openers: which action opens which dialog, the selection copied into its field,
// and what OK and Cancel do to the active text area.
#include "dialogs/dialog_openers.h"
#include "dialogs/image_dialogs.h"
#include "dialogs/link_dialog.h"
#include "editor/highlighting_memo.h"

#include "controls.h"
#include "test_main.h"
#include "text_area.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using testsupport::child;
using testsupport::select;

namespace {

// Runs `step` while the dialog is shown modally; closes it afterwards if the step did not.
void whenShown(QDialog *dialog, std::function<void()> step, bool *shown = nullptr)
{
    // The zero-delay timer only fires once an event loop is running. It therefore runs inside the
    // modal loop that the triggered action starts, so whenShown must be called before that action
    // is triggered.
    QTimer::singleShot(0, dialog, [dialog, step, shown] {
        // Whether the dialog was visible and modal is recorded before the step runs, because the
        // step may close the dialog.
        if (shown)
            *shown = dialog->isVisible() && dialog->isModal();
        step();
        // If the step did not close the dialog, it is rejected so that the modal loop ends and
        // trigger() returns to the test.
        if (dialog->isVisible())
            dialog->reject();
    });
}

// A main window with the menu items and pop-up menu items that open dialogs.
struct MainWindow
{
    QMainWindow window;
    QMenu *insert = window.menuBar()->addMenu(QStringLiteral("Вставка"));
    // The pop-up menu is parented to the window, so it is deleted together with it.
    QMenu *popup = new QMenu(&window);

    QAction *add(QMenu *menu, const QString &name)
    {
        // The action's object name is set to its text so that action() can find it again by that
        // name.
        QAction *action = menu->addAction(name);
        action->setObjectName(name);
        return action;
    }
    QAction *action(const QString &name) { return window.findChild<QAction *>(name); }
    // The typed set of the items added so far.
    dialogs::DialogOpenerActions items()
    {
        dialogs::DialogOpenerActions typed;
        // Each opener names an action and a pointer to a member of DialogOpenerActions. Only
        // actions added through add() are found; for the rest findChild gives nullptr, so their
        // members of the typed set stay null.
        for (const dialogs::DialogOpener &opener : dialogs::dialogOpeners())
            typed.*opener.item = action(opener.action);
        return typed;
    }
};

} // namespace

class TestDialogOpeners : public QObject
{
    Q_OBJECT
private slots:
    void everyActionOpensItsDialog_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("popup");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("field");
        QTest::newRow("Link1") << "Link1" << false << "TLinkF"
                               << "EditText";
        QTest::newRow("Image1") << "Image1" << false << "TImageF"
                                << "Edit1";
        QTest::newRow("ImageSize1") << "ImageSize1" << false << "TImageWidthF"
                                    << "Edit1";
        QTest::newRow("Imagelink1") << "Imagelink1" << false << "TImageLinkF"
                                    << "Edit1";
        QTest::newRow("runline1") << "runline1" << false << "TRunLineF"
                                  << "EditText";
        QTest::newRow("FormatLine1") << "FormatLine1" << false << "TFormatF"
                                     << "sEdit1";
    }

    // Every dialog carries all three field names, each starting as "kept". A wrong row in the
    // opener table would therefore show up as the wrong field or dialog being changed, not as a
    // missing field.
    void everyActionOpensItsDialog()
    {
        QFETCH(QString, action);
        QFETCH(bool, popup);
        QFETCH(QString, dialog);
        QFETCH(QString, field);

        // Stand-ins with every dialog's name and a field of every name, so a wrong row of the
        // table shows up as the wrong field or dialog.
        const QStringList dialogNames{"TLinkF",      "TImageF",   "TImageWidthF",
                                      "TImageLinkF", "TRunLineF", "TFormatF"};
        QList<QDialog *> dialogs;
        for (const QString &name : dialogNames) {
            auto *d = new QDialog;
            d->setObjectName(name);
            // The three names are every field name used in the data table.
            for (const char *f : {"EditText", "Edit1", "sEdit1"}) {
                auto *edit = new QLineEdit(QStringLiteral("kept"), d);
                edit->setObjectName(QLatin1String(f));
            }
            dialogs.append(d);
        }
        MainWindow main;
        // Every data row uses the Insert menu, so the popup branch is not exercised by these rows.
        main.add(popup ? main.popup : main.insert, action);
        TMemo memo;
        memo.setText(QStringLiteral("Мой Сайт"));
        // This selects characters 4 to 8 of "Мой Сайт", which is the word "Сайт". That word is the
        // text the target's field must receive.
        select(&memo, 4, 8);
        dialogs::connectDialogOpeners(
            main.items(), [&memo] { return &memo; }, dialogs);

        QDialog *target = nullptr;
        for (QDialog *d : dialogs) {
            if (d->objectName() == dialog)
                target = d;
        }
        bool shown = false;
        QStringList seen;
        // The fields are read inside the modal loop, after the opener has filled them and before
        // the dialog is rejected.
        whenShown(
            target,
            [target, &seen] {
                for (auto *edit : target->findChildren<QLineEdit *>())
                    seen << edit->objectName() + QLatin1Char('=') + edit->text();
            },
            &shown);
        // trigger() returns only after whenShown has rejected the dialog.
        main.action(action)->trigger();

        QVERIFY(shown);
        for (const QString &entry : seen) {
            const QString name = entry.section(QLatin1Char('='), 0, 0);
            QCOMPARE(entry.section(QLatin1Char('='), 1),
                     name == field ? QStringLiteral("Сайт") : QStringLiteral("kept"));
        }
        // Exactly three fields were seen, so the target dialog gained no extra line edits.
        QCOMPARE(seen.size(), 3);
        // No other dialog was touched.
        for (QDialog *d : dialogs) {
            if (d != target) {
                for (auto *edit : d->findChildren<QLineEdit *>())
                    QCOMPARE(edit->text(), QStringLiteral("kept"));
            }
        }
        // The dialog was rejected, so the text area is unchanged.
        QCOMPARE(memo.text(), QStringLiteral("Мой Сайт"));
        // The dialogs have no parent, so the test deletes them itself.
        qDeleteAll(dialogs);
    }

    void missingDialogsAndActionsAreSkipped()
    {
        MainWindow main;
        main.add(main.insert, QStringLiteral("Link1"));
        // The dialog gets an empty ActiveMemo, and the openers below get an empty getter.
        TImageWidthF sized({});
        // No TLinkF for Link1 and no action for the sized image dialog: nothing is connected.
        dialogs::connectDialogOpeners(main.items(), {}, {&sized});
        bool opened = false;
        // finished is emitted whenever the dialog closes. If this flag stays false, the dialog was
        // never opened.
        QObject::connect(&sized, &QDialog::finished, [&opened] { opened = true; });
        main.action(QStringLiteral("Link1"))->trigger();
        QVERIFY(!opened);
    }

    void linkOkReplacesTheSelection()
    {
        MainWindow main;
        main.add(main.insert, QStringLiteral("Link1"));
        TMemo memo;
        memo.setText(QStringLiteral("Мой Сайт!"));
        // The selection covers "Сайт" and leaves the trailing "!" out.
        select(&memo, 4, 8);
        TLinkF link([&memo] { return &memo; });
        dialogs::connectDialogOpeners(main.items(), [&memo] { return &memo; }, {&link});

        whenShown(&link, [&link] {
            QCOMPARE(child<QLineEdit>(&link, "EditText")->text(), QStringLiteral("Сайт"));
            child<QLineEdit>(&link, "EditLink")->setText(QStringLiteral("http://mirvale.example"));
            QTest::mouseClick(child<QPushButton>(&link, "Button1"), Qt::LeftButton);
        });
        main.action(QStringLiteral("Link1"))->trigger();

        // On OK the link tag replaces only the selected word, keeps the "!" after it, and leaves
        // no selection behind.
        QCOMPARE(memo.text(), QStringLiteral("Мой ^url^http://mirvale.example^Сайт^!"));
        QCOMPARE(memo.selectedText(), QString());
    }

    void imageOkGoesToTheCurrentActiveMemo()
    {
        // The dialog asks for the active text area when OK runs, so a tab change between uses
        // sends the tag to the text area now shown.
        MainWindow main;
        main.add(main.insert, QStringLiteral("ImageSize1"));
        TMemo page, message;
        // The getter reads the variable "active" each time it is called. Changing that pointer
        // later therefore changes which text area receives the tag.
        TMemo *active = &page;
        insertion::ActiveMemo current = [&active] { return active; };
        TImageWidthF sized(current);
        dialogs::connectDialogOpeners(main.items(), current, {&sized});

        message.setText(QStringLiteral("Кот"));
        message.selectAll();
        // The active area is switched only after the dialog and the openers were built with the
        // getter.
        active = &message;
        whenShown(&sized, [&sized] {
            child<QLineEdit>(&sized, "EditID")->setText(QStringLiteral("1234"));
            QTest::mouseClick(child<QPushButton>(&sized, "Button1"), Qt::LeftButton);
        });
        main.action(QStringLiteral("ImageSize1"))->trigger();

        // The tag uses the start format jpg and the start width 64, and its caption is the
        // selected "Кот".
        QCOMPARE(message.text(), QStringLiteral("^jpg1234:64^Кот^"));
        QCOMPARE(page.text(), QString());
    }

    void cancelChangesNothing()
    {
        MainWindow main;
        main.add(main.insert, QStringLiteral("Link1"));
        TMemo memo;
        memo.setText(QStringLiteral("Мой Сайт"));
        select(&memo, 4, 8);
        TLinkF link([&memo] { return &memo; });
        dialogs::connectDialogOpeners(main.items(), [&memo] { return &memo; }, {&link});

        whenShown(&link, [&link] {
            child<QLineEdit>(&link, "EditLink")->setText(QStringLiteral("http://mirvale.example"));
            // Button2 is Cancel. The address typed just before it must not reach the text area.
            QTest::mouseClick(child<QPushButton>(&link, "Button2"), Qt::LeftButton);
        });
        main.action(QStringLiteral("Link1"))->trigger();
        QCOMPARE(memo.text(), QStringLiteral("Мой Сайт"));
        // Cancel also leaves the selection where it was.
        QCOMPARE(memo.selectedText(), QStringLiteral("Сайт"));

        // Closing the window is the same as Cancel.
        whenShown(&link, [&link] { link.close(); });
        main.action(QStringLiteral("Link1"))->trigger();
        QCOMPARE(memo.text(), QStringLiteral("Мой Сайт"));
    }

    void otherFieldsKeepTheirValues()
    {
        MainWindow main;
        main.add(main.insert, QStringLiteral("Imagelink1"));
        TMemo memo;
        memo.setText(QStringLiteral("Кот"));
        // The whole text is selected, so the caption field opens with "Кот".
        memo.selectAll();
        TImageLinkF imageLink([&memo] { return &memo; });
        dialogs::connectDialogOpeners(main.items(), [&memo] { return &memo; }, {&imageLink});

        whenShown(&imageLink, [&imageLink] {
            QCOMPARE(child<QLineEdit>(&imageLink, "Edit1")->text(), QStringLiteral("Кот"));
            child<QLineEdit>(&imageLink, "EditID")->setText(QStringLiteral("77"));
            child<QComboBox>(&imageLink, "ComboBox2")->setCurrentText(QStringLiteral("png"));
            child<QCheckBox>(&imageLink, "CheckBox2")->setChecked(true);
            child<QLineEdit>(&imageLink, "Edit2")
                ->setText(QStringLiteral("http://mirvale.example"));
            QTest::mouseClick(child<QPushButton>(&imageLink, "Button1"), Qt::LeftButton);
        });
        main.action(QStringLiteral("Imagelink1"))->trigger();
        // The selected "Кот" was replaced by the whole tag, which leaves the cursor after the tag
        // with nothing selected.
        QCOMPARE(memo.text(), QStringLiteral("^url^http://mirvale.example^pngo77^Кот^"));

        // Second use with nothing selected: the caption empties, everything else stays.
        whenShown(&imageLink, [&imageLink] {
            QCOMPARE(child<QLineEdit>(&imageLink, "Edit1")->text(), QString());
            QCOMPARE(child<QLineEdit>(&imageLink, "EditID")->text(), QStringLiteral("77"));
            QCOMPARE(child<QComboBox>(&imageLink, "ComboBox2")->currentText(),
                     QStringLiteral("png"));
            QVERIFY(child<QCheckBox>(&imageLink, "CheckBox2")->isChecked());
            QCOMPARE(child<QLineEdit>(&imageLink, "Edit2")->text(),
                     QStringLiteral("http://mirvale.example"));
            QTest::mouseClick(child<QPushButton>(&imageLink, "Button1"), Qt::LeftButton);
        });
        main.action(QStringLiteral("Imagelink1"))->trigger();
        QCOMPARE(memo.text(), QStringLiteral("^url^http://mirvale.example^pngo77^Кот^"
                                             "^url^http://mirvale.example^pngo77^^"));
    }
};

RR_TEST_MAIN(TestDialogOpeners)

#include "tst_dialog_openers.moc"
