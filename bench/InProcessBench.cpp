// Measures, inside the program's own windows on a real display:
//   decode  - the portrait's decoding, median of many runs (microseconds);
//   about   - from choosing the author menu's item to the About window's
//             first paint (milliseconds; once per process, the run script
//             repeats it);
//   guess   - from a press on OK to the message line's repaint, with the
//             system's alert sounds (milliseconds; first press and median).
// Usage: inprocess_bench decode|about|guess
#include "Application.h"
#include "FormWindow.h"
#include "Forms.h"
#include "JpegDecoder.h"
#include "QtView.h"
#include "View.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Notes the time of the first paint a widget gets after being armed.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    void arm() { painted_ = false; }
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted_ = true;
        return false;
    }

private:
    bool painted_ = true;
};

double waitForPaint(const PaintWatch &watch, const QElapsedTimer &timer)
{
    while (!watch.painted())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int decode()
{
    QFile file(QStringLiteral(":/portrait.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray data = file.readAll();
    std::vector<double> runs;
    for (int i = 0; i < 1000; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QImage image = decodeJpeg(data);
        runs.push_back(double(timer.nsecsElapsed()) / 1e3);
        if (image.isNull())
            return 1;
    }
    std::printf("decode_us %.1f\n", median(runs));
    return 0;
}

// The program's start-up, as its entry does it, with the main window active.
FormWindow *startGame(QtView &view, Application &application)
{
    view.attach(application);
    application.start();
    FormWindow *main = view.window(Forms::Form1);
    while (!main->isActiveWindow())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return main;
}

int about()
{
    QtView view;
    Application application(view);
    FormWindow *main = startGame(view, application);
    // As the player does it: the menu opens, then its item is chosen.
    application.pointerPress(Forms::Form1, nullptr, PointerButton::Right, {40, 70});
    QMenu *menu = nullptr;
    while (!(menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    PaintWatch watch(view.window(Forms::Form2));
    watch.arm();
    QElapsedTimer timer;
    timer.start();
    menu->findChild<QAction *>(QStringLiteral("N1"))->trigger();
    menu->close();
    std::printf("about_ms %.3f\n", waitForPaint(watch, timer));
    (void)main;
    return 0;
}

int guess()
{
    QtView view;
    Application application(view);
    FormWindow *main = startGame(view, application);
    auto *ok = main->findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    PaintWatch watch(main->findChild<QLabel *>(QStringLiteral("Label2")));
    std::vector<double> runs;
    for (int i = 0; i < 41; ++i) {
        // Alternate the guesses so that the message changes every time.
        application.setFieldText(i % 2 ? "999" : "000");
        watch.arm();
        QElapsedTimer timer;
        timer.start();
        ok->click();
        runs.push_back(waitForPaint(watch, timer));
    }
    std::printf("guess_first_ms %.3f\nguess_median_ms %.3f\n", runs.front(), median(runs));
    return 0;
}
}  // namespace

int main(int argc, char *argv[])
{
    QApplication toolkit(argc, argv);
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    if (mode == QLatin1String("decode"))
        return decode();
    if (mode == QLatin1String("about"))
        return about();
    if (mode == QLatin1String("guess"))
        return guess();
    std::fprintf(stderr, "usage: %s decode|about|guess\n", argv[0]);
    return 2;
}
