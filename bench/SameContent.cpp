// The toolkit's floor for what the game's main window shows: a bare window
// with the same labels and fonts, a line edit, the three buttons and the
// counter's frame, but no game, no icons and no second window. What Project1
// needs beyond this is the program's own cost.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The window's font is every control's default, as a toolkit program
    // with one design font would set it.
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    QWidget window;
    window.setWindowTitle(QStringLiteral("SameContent"));
    window.setFixedSize(352, 228);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(205, 206, 254));
    window.setPalette(palette);
    window.setAutoFillBackground(true);

    QLabel counter(QStringLiteral("0"), &window);
    counter.move(264, 128);
    QLabel counterCaption(QStringLiteral("Попытка :"), &window);
    counterCaption.move(248, 104);
    QLabel message(QStringLiteral("Компьютер загадал число, угадайте какое!"), &window);
    QFont bold(QStringLiteral("Liberation Sans"), 10);
    bold.setBold(true);
    message.setFont(bold);
    message.move(16, 16);
    QLabel hidden(&window);
    QFont smallBold(QStringLiteral("Liberation Sans"), 8);
    smallBold.setBold(true);
    hidden.setFont(smallBold);
    hidden.setGeometry(136, 48, 5, 13);
    hidden.hide();
    for (QLabel *label : {&counter, &counterCaption, &message})
        label->adjustSize();

    QFrame frame(&window);
    frame.setGeometry(232, 96, 89, 81);
    frame.setFrameStyle(QFrame::Box | QFrame::Sunken);
    QLineEdit field(QStringLiteral("000"), &window);
    field.setGeometry(104, 96, 94, 21);
    field.selectAll();
    QPushButton guess(QStringLiteral("OK"), &window);
    guess.setGeometry(112, 136, 75, 25);
    QPushButton restart(QStringLiteral("Заново"), &window);
    restart.setGeometry(112, 136, 75, 25);
    restart.hide();
    QPushButton exit(QStringLiteral("Выход"), &window);
    exit.setGeometry(112, 176, 75, 25);

    window.show();
    return app.exec();
}
