// The program's entry: names the application, creates its windows and runs
// the event loop until the main window closes.
#include "Application.h"
#include "Forms.h"
#include "Texts.h"
#include "Pictures.h"
#include "Unit1.h"
#include "Unit2.h"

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

    Application application;
    application.setTitle(QString::fromStdString(localized(Forms::ApplicationTitle)));
    application.CreateForm<TForm1>();
    Form2 = application.CreateForm<TForm2>();
    return application.Run();
}
