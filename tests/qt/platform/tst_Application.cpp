// The application object: which form is active, and the error box.
#include "Application.h"
#include "ErrorBox.h"
#include "Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {
// A form that logs its events into a shared list.
class LoggingForm : public Form {
public:
    // The log is held by reference, so it must outlive the form; the tests declare it before the
    // Application for that reason. The visibility set here decides whether creating the main form
    // also activates it.
    LoggingForm(QStringList &log, QString name, bool visible) : log_(log), name_(std::move(name))
    {
        setDesignedVisible(visible);
        resize(200, 100);
    }

protected:
    void FormCreate() override { log_.append(name_ + " create"); }
    void FormActivate() override { log_.append(name_ + " activate"); }

private:
    QStringList &log_;
    QString name_;
};

// Showing comes first because the about form is created hidden. Activation arrives later through
// the event loop, so the wait reports whether it really happened before a time limit.
bool activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}
}  // namespace

// Each test builds its own Application on the stack and watches it from outside. Form tests read
// the order of events from the shared log, clearing it first when only later events matter. Error
// tests either inspect the real box from a timer or put a recording presenter in its place. Loop
// tests close the main form and compare the result of Run with 0, with a timer that ends a stuck
// loop with 99.
class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void errorBoxShowsPlainTextWithOneOkButton()
    {
        bool shown = false;
        QString text, title;
        // The starting values differ from the expected ones, so a timer that never ran can't look
        // like a pass.
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        qsizetype buttons = 0;
        // ShowErrorBox doesn't return until the box is closed, so the box is inspected from a
        // timer that fires inside its event loop.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Values are copied out and compared after the box has closed, because a failing
            // QCOMPARE in here would leave only the lambda.
            shown = true;
            text = box->text();
            title = box->windowTitle();
            format = box->textFormat();
            icon = box->icon();
            buttons = box->buttons().size();
            // This click closes the box and lets ShowErrorBox return.
            box->button(QMessageBox::Ok)->click();
        });
        ShowErrorBox(QStringLiteral("Угадай число"), QStringLiteral("'<b>1</b>' is not a valid integer value."));
        QVERIFY(shown);
        QCOMPARE(title, QStringLiteral("Угадай число"));
        QCOMPARE(text, QStringLiteral("'<b>1</b>' is not a valid integer value."));
        // As plain text the tags appear as typed; with AutoText Qt could take them for bold
        // markup.
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, 1);
    }

    void handlerExceptionsReachTheErrorBox()
    {
        QList<QStringList> boxes;
        // Recording instead of showing keeps the test from waiting on a modal box.
        setErrorPresenter([&](const QString &title, const QString &text) { boxes.append({title, text}); });
        {
            // The inner scope destroys the Application before the last handler runs, which is why
            // the third box has an empty title.
            Application app;
            app.setTitle(QStringLiteral("Угадай число"));
            // The message "Broken" is shown as "Broken." with a full stop added. A thrown value
            // that is no std::exception gets a general text, and a handler that throws nothing
            // makes no box.
            Application::callHandler([] { throw std::runtime_error("Broken"); });
            Application::callHandler([] { throw 42; });
            Application::callHandler([] {});
        }
        Application::callHandler([] { throw std::runtime_error("Without an application"); });
        // The presenter refers to the local list, so it must be removed before the list goes.
        setErrorPresenter({});
        QCOMPARE(boxes, (QList<QStringList>{{"Угадай число", "Broken."},
                                            {"Угадай число", "Unknown exception."},
                                            {"", "Without an application."}}));
    }

    // CreateForm runs the visible first form's create and activate events before it returns, so
    // the second form's creation comes third in the log. The first form made is also the main
    // form.
    void firstFormIsActivatedBeforeTheNextExists()
    {
        QStringList log;
        Application app;
        auto *main = app.CreateForm<LoggingForm>(log, QStringLiteral("main"), true);
        auto *about = app.CreateForm<LoggingForm>(log, QStringLiteral("about"), false);
        QCOMPARE(log, (QStringList{"main create", "main activate", "about create"}));
        QCOMPARE(app.mainForm(), main);
        QVERIFY(!about->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(main));
        // The real activation arrives after FormActivate was already called and must not be logged
        // a second time.
        QCOMPARE(log.size(), 3);  // the window system's own activation draws nothing more
    }

    void focusComingFromAnotherFormActivates()
    {
        QStringList log;
        Application app;
        auto *main = app.CreateForm<LoggingForm>(log, QStringLiteral("main"), true);
        auto *about = app.CreateForm<LoggingForm>(log, QStringLiteral("about"), false);
        QVERIFY(QTest::qWaitForWindowActive(main));
        // Drops the entries from creation, so that only focus changes are compared.
        log.clear();

        QVERIFY(activate(about));
        QVERIFY(activate(main));  // a click on the main window, the other stays open
        QVERIFY(about->isVisible());
        QVERIFY(activate(about));
        about->close();  // the focus goes back to the main window
        QVERIFY(QTest::qWaitForWindowActive(main));
        QCOMPARE(log, (QStringList{"about activate", "main activate", "about activate", "main activate"}));
    }

    // The box is a plain QWidget, not a Form. Focus that leaves for it and comes back counts as no
    // change of form, so the log stays empty.
    void focusComingFromOtherWindowsDoesNot()
    {
        QStringList log;
        Application app;
        auto *main = app.CreateForm<LoggingForm>(log, QStringLiteral("main"), true);
        QVERIFY(QTest::qWaitForWindowActive(main));
        log.clear();

        QWidget box;  // a message box, or another program's window
        box.resize(100, 50);
        QVERIFY(activate(&box));
        box.close();
        QVERIFY(activate(main));
        QCOMPARE(log, QStringList());
    }

    void closingTheMainFormEndsTheLoopEvenIfAnotherWindowRefusesToClose()
    {
        // A window that ignores its close event stays open, so the loop can't end by Qt's rule of
        // quitting after the last window closes. Closing the main form must be enough.
        class Stubborn : public QWidget {
        protected:
            void closeEvent(QCloseEvent *event) override { event->ignore(); }
        } stubborn;
        QStringList log;
        Application app;
        auto *main = app.CreateForm<LoggingForm>(log, QStringLiteral("main"), true);
        QVERIFY(activate(&stubborn));
        // Queued, so the close happens inside the running loop; a direct call would be the case
        // tested next.
        QMetaObject::invokeMethod(main, &QWidget::close, Qt::QueuedConnection);
        // If the loop doesn't end by itself, this ends it after ten seconds with 99 and the
        // comparison fails instead of hanging.
        QTimer::singleShot(10'000, [] { QCoreApplication::exit(99); });
        QCOMPARE(app.Run(), 0);
    }

    void mainFormClosedBeforeTheLoopStartsEndsItAtOnce()
    {
        QStringList log;
        Application app;
        auto *main = app.CreateForm<LoggingForm>(log, QStringLiteral("main"), true);
        // Qt ignores a request to exit made before the loop runs, so Run has to take account of a
        // main form that is already closed.
        main->close();
        QTimer::singleShot(10'000, [] { QCoreApplication::exit(99); });
        QCOMPARE(app.Run(), 0);
    }

    void closingTheMainFormEndsTheLoopWhateverElseShows()
    {
        QStringList log;
        Application app;
        auto *main = app.CreateForm<LoggingForm>(log, QStringLiteral("main"), true);
        auto *about = app.CreateForm<LoggingForm>(log, QStringLiteral("about"), false);
        // The other form is visible and active when the main form closes, and the loop must still
        // end with 0.
        QVERIFY(activate(about));
        QMetaObject::invokeMethod(main, &QWidget::close, Qt::QueuedConnection);
        QTimer::singleShot(10'000, [] { QCoreApplication::exit(99); });
        QCOMPARE(app.Run(), 0);
    }
};

QTEST_MAIN(TestApplication)
#include "tst_Application.moc"
