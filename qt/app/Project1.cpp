// The program's entry on Linux: the toolkit, the program's view on it, and
// the program itself, started and run until it ends.
#include "Application.h"
#include "Pictures.h"
#include "QtView.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

int main(int, char *argv[])
{
    int toolkitArgc = 1;  // the program takes no command line, not even toolkit options
    QApplication toolkit(toolkitArgc, argv);
    QApplication::setApplicationVersion(QStringLiteral(PROJECT1_VERSION));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(programIcon())));
    QGuiApplication::setDesktopFileName(QStringLiteral(PROJECT1_DESKTOP_ID));

    QtView view;
    Application application(view);
    view.attach(application);
    application.start();
    return view.run();
}
