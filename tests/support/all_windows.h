// Every window the program makes at start, for tests that walk them all.
#pragma once

#include "app/about_window.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "dialogs/image_dialogs.h"
#include "dialogs/line_format_dialog.h"
#include "dialogs/link_dialog.h"
#include "dialogs/nick_builder.h"
#include "dialogs/run_line_dialog.h"
#include "dialogs/tag_help_window.h"
#include "editor/find_replace_dialog.h"
#include "editor/finish_window.h"
#include "options/options_dialog.h"

#include <QList>

namespace testsupport {

// The main window first, then the dialogs, those the main window makes itself included.
inline QList<QWidget *> allWindows(const startup::Windows &windows)
{
    return {windows.mainWindow,
            windows.tagHelp,
            windows.link,
            windows.image,
            windows.imageWidth,
            windows.imageLink,
            windows.runLine,
            windows.about,
            windows.mainWindow->findChild<TFinishF *>(),
            windows.mainWindow->findChild<FindDialog *>(),
            windows.mainWindow->findChild<ReplaceDialog *>(),
            windows.lineFormat,
            windows.nick,
            windows.options};
}

} // namespace testsupport
