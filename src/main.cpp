// Entry point: the command-line face, or the editor with its splash window.
#include "app/command_line.h"
#include "app/startup.h"
#include "platform/file_names.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // File names are taken byte for byte, so that a name that is not UTF-8 still names its
    // file (the application's own list of arguments loses such bytes).
    if (const auto status = commandline::run(filenames::arguments(argc, argv)))
        return *status;
    // The web views need a shared OpenGL context, which must be asked for before the
    // application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // What the application left of the arguments once it took its own options.
    return startup::run(app, filenames::arguments(argc, argv));
}
