// The program on its Qt view, offscreen, as Project1 starts it, with its
// sounds, clock and error boxes recorded: the main window shown and active,
// the About window made when first shown.
#pragma once

#include "Application.h"
#include "ErrorBox.h"
#include "FakeServices.h"
#include "FormWindow.h"
#include "Forms.h"
#include "MaskEdit.h"
#include "NumberSource.h"
#include "QtView.h"
#include "Unit1.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

struct ShownBox {
    QString title, text;
};

struct QtProgram {
    FakeSound sound;
    FakeClock clock;
    NumberSource numbers;
    QList<ShownBox> boxes;
    QtView view{sound, clock};
    Application app{view, numbers};

    // Seeded at 10:20:30.123, the first draw hides 999, a restart then 366.
    explicit QtProgram(TimeOfDay now = {10, 20, 30, 123})
    {
        clock.now = now;
        setErrorPresenter([this](const QString &title, const QString &text) { boxes.append({title, text}); });
        view.attach(app);
        app.start();
        main()->activateWindow();
        if (!QTest::qWaitForWindowActive(main()))
            qWarning("the main window did not become active");
    }
    ~QtProgram() { setErrorPresenter({}); }

    FormWindow *main() { return view.window(Forms::Form1); }
    FormWindow *about() { return view.window(Forms::Form2); }
    const GuessGame &game() const { return app.form1()->game(); }

    template <typename T> T *get(FormWindow *window, const char *name)
    {
        T *child = window->findChild<T *>(QLatin1String(name));
        Q_ASSERT(child);
        return child;
    }
    QLabel *label(const char *name) { return get<QLabel>(main(), name); }
    QLabel *aboutLabel(const char *name) { return get<QLabel>(about(), name); }
    QPushButton *button(const char *name) { return get<QPushButton>(main(), name); }
    MaskEdit *field() { return get<MaskEdit>(main(), "MaskEdit1"); }
    QString counter() { return label("Label4")->text(); }
    void guess(const QString &digits)
    {
        QTest::keyClicks(field(), digits);
        QTest::keyClick(field(), Qt::Key_Return);
    }

    // The popup menu a right click at `at` on `target` opens: the press, then
    // the context-menu request it makes on Linux (a test's press makes none).
    QMenu *rightPress(QWidget *target, QPoint at = QPoint(3, 3))
    {
        QTest::mousePress(target, Qt::RightButton, {}, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &request);
        QMenu *menu = nullptr;
        const bool opened = QTest::qWaitFor(
            [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; }, 10'000);
        return opened ? menu : nullptr;
    }
    // The author menu from a right press on the main window's ground, and its item.
    bool openAbout()
    {
        QMenu *menu = rightPress(main(), QPoint(20, 200));
        QAction *item = menu ? menu->findChild<QAction *>(QStringLiteral("N1")) : nullptr;
        if (!item)
            return false;
        item->trigger();
        menu->close();
        return QTest::qWaitForWindowActive(about());
    }
    bool closeAboutWithEscape()
    {
        QTest::keyClick(about(), Qt::Key_Escape);
        return QTest::qWaitForWindowActive(main());
    }
};
