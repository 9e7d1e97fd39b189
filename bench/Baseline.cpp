// The bare toolkit, for comparison: one window of the game's size and colour
// with one label, closed by the window manager.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.setFixedSize(352, 228);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(205, 206, 254));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    QLabel label(QStringLiteral("Компьютер загадал число, угадайте какое!"), &window);
    label.move(16, 16);
    window.show();
    return app.exec();
}
