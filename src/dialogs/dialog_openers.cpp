/*
 * Ties each tag dialog's main-menu item to its dialog. A fixed table names the action member, the
 * dialog's object name and the line edit that receives the selection. connectDialogOpeners matches
 * that table against the given dialogs by object name. When an item is triggered it asks the
 * active-memo callback for the text area at that moment, and openDialog fills the field and runs
 * the dialog modally.
 */
#include "dialogs/dialog_openers.h"

#include "editor/highlighting_memo.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QWidget>

namespace dialogs {

const QList<DialogOpener> &dialogOpeners()
{
    static const QList<DialogOpener> table = {
        {&DialogOpenerActions::Link1, QStringLiteral("Link1"), QStringLiteral("TLinkF"),
         QStringLiteral("EditText")},
        {&DialogOpenerActions::Image1, QStringLiteral("Image1"), QStringLiteral("TImageF"),
         QStringLiteral("Edit1")},
        {&DialogOpenerActions::ImageSize1, QStringLiteral("ImageSize1"),
         QStringLiteral("TImageWidthF"), QStringLiteral("Edit1")},
        {&DialogOpenerActions::Imagelink1, QStringLiteral("Imagelink1"),
         QStringLiteral("TImageLinkF"), QStringLiteral("Edit1")},
        {&DialogOpenerActions::runline1, QStringLiteral("runline1"), QStringLiteral("TRunLineF"),
         QStringLiteral("EditText")},
        {&DialogOpenerActions::FormatLine1, QStringLiteral("FormatLine1"),
         QStringLiteral("TFormatF"), QStringLiteral("sEdit1")},
    };
    return table;
}

int openDialog(QDialog *dialog, const QString &field, TMemo *memo)
{
    // Every other field keeps what it held when the dialog was last closed.
    if (auto *edit = dialog->findChild<QLineEdit *>(field))
        edit->setText(memo ? memo->selectedText() : QString());
    // exec blocks until the dialog closes. The field is overwritten even by an empty selection,
    // and a dialog without that field is still shown.
    return dialog->exec();
}

void connectDialogOpeners(const DialogOpenerActions &items, insertion::ActiveMemo active,
                          const QList<QDialog *> &dialogs)
{
    for (const DialogOpener &opener : dialogOpeners()) {
        QDialog *dialog = nullptr;
        // There is no break, so when two dialogs share an object name the last one in the list is
        // used.
        for (QDialog *candidate : dialogs) {
            if (candidate && candidate->objectName() == opener.dialog)
                dialog = candidate;
        }
        // Reads the action through the table's pointer-to-member, so a null action in items skips
        // that row.
        QAction *item = items.*opener.item;
        if (!dialog || !item)
            continue;
        // The dialog is the connection's context, so the connection goes away with it. active is
        // called on each trigger; when it is empty the memo is null and the field is cleared.
        QObject::connect(item, &QAction::triggered, dialog, [dialog, field = opener.field, active] {
            openDialog(dialog, field, active ? active() : nullptr);
        });
    }
}

} // namespace dialogs
