// Measures, inside the program's own windows on a real display:
//   decode  - the portrait's decoding, median of many runs (microseconds);
//   about   - from choosing the author menu's item to the About window's
//             first paint (milliseconds; once per process, the run script
//             repeats it);
//   guess   - from a press on OK to the message line's repaint, with the
//             system's alert sounds (milliseconds; first press and median).
// Usage: inprocess_bench decode|about|guess
#include "Application.h"
#include "JpegDecoder.h"
#include "SystemAlertSound.h"
#include "SystemClock.h"
#include "NumberSource.h"
#include "MaskEdit.h"
#include "Unit1.h"
#include "Unit2.h"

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
TForm1 *startGame(Application &application)
{
    application.setTitle(QStringLiteral("Угадай число"));
    TForm1 *main = application.CreateForm<TForm1>();
    Form2 = application.CreateForm<TForm2>();
    while (!main->isActiveWindow())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return main;
}

int about()
{
    Application application;
    TForm1 *main = startGame(application);
    // As the player does it: the menu opens, then its item is chosen.
    auto *menu = main->findChild<QMenu *>();
    menu->popup(main->mapToGlobal(QPoint(40, 70)));
    while (!menu->isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    PaintWatch watch(Form2);
    watch.arm();
    QElapsedTimer timer;
    timer.start();
    menu->findChild<QAction *>(QStringLiteral("N1"))->trigger();
    menu->close();
    std::printf("about_ms %.3f\n", waitForPaint(watch, timer));
    return 0;
}

int guess()
{
    Application application;
    TForm1 *main = startGame(application);
    auto *field = main->findChild<MaskEdit *>();
    auto *ok = main->findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    PaintWatch watch(main->findChild<QLabel *>(QStringLiteral("Label2")));
    std::vector<double> runs;
    for (int i = 0; i < 41; ++i) {
        // Alternate the guesses so that the message changes every time.
        field->setMaskedText(i % 2 ? QStringLiteral("999") : QStringLiteral("000"));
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
