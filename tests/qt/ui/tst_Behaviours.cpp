// Every row of the behaviours table (tests/behaviours/behaviours.txt) on the
// Qt program, offscreen: the real windows, widgets, menus and error box, fed
// through the toolkit's window-system entry (the events a display server's
// input makes: QTest's QWindow overloads), and read back as a player sees
// them. Each row runs on a program started anew, its clock at 12:00:00.000.
//
// What the offscreen platform has no window manager for, the driver does as
// one does: a press on an inactive window activates it first, the close box
// and Alt+F4 are the window manager's close request to the window, and
// coming back from another program activates the main window. The error box
// is the program's own, modal: while it shows, the row's next steps run
// inside its loop, as a player's input would.
#include "Table.h"

#include "Application.h"
#include "ErrorBox.h"
#include "FakeServices.h"
#include "FormWindow.h"
#include "Forms.h"
#include "MaskEdit.h"
#include "NumberSource.h"
#include "QtView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <functional>
#include <memory>

namespace {
using Behaviours::Row;
using Behaviours::Word;

const std::vector<Row> &table()
{
    static const std::vector<Row> rows = Behaviours::read(BEHAVIOURS_TABLE);
    return rows;
}

// The addresses the program hands to the desktop.
class Opened : public QObject {
    Q_OBJECT

public:
    QStringList addresses;
    Opened()
    {
        for (const char *scheme : {"mailto", "http", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~Opened() override
    {
        for (const char *scheme : {"mailto", "http", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
public slots:
    void open(const QUrl &url) { addresses.append(url.toString()); }
};

TimeOfDay clockTime(const std::string &text)
{
    int hours = 0, minutes = 0, seconds = 0, milliseconds = 0;
    if (std::sscanf(text.c_str(), "%d:%d:%d.%d", &hours, &minutes, &seconds, &milliseconds) != 4)
        qFatal("not a time of day: %s", text.c_str());
    return {hours, minutes, seconds, milliseconds};
}

std::string lowerCase(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

struct KeyName {
    const char *name;
    Qt::Key key;
};
constexpr KeyName Keys[] = {
    {"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab},   {"Esc", Qt::Key_Escape}, {"Space", Qt::Key_Space},
    {"Left", Qt::Key_Left},    {"Right", Qt::Key_Right}, {"Home", Qt::Key_Home}, {"End", Qt::Key_End},
    {"Bksp", Qt::Key_Backspace}, {"Del", Qt::Key_Delete}, {"Menu", Qt::Key_Menu}, {"F10", Qt::Key_F10},
    {"F4", Qt::Key_F4},        {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},  {"Ins", Qt::Key_Insert},
};

// One row's program and the player's hands and eyes on it.
class Player {
public:
    FakeSound sound;
    FakeClock clock;
    NumberSource numbers;
    QtView view{sound, clock};
    Application app{view, numbers};
    Opened opened;
    QWidget elsewhere;  // another program's window
    std::size_t soundsSeen = 0;
    qsizetype openedSeen = 0;

    Player()
    {
        clock.now = {12, 0, 0, 0};
        view.attach(app);
        elsewhere.setWindowTitle(QStringLiteral("another program"));
        elsewhere.resize(200, 100);
    }

    FormWindow *form(const std::string &name)
    {
        return view.window(name == "TForm2" ? Forms::Form2 : Forms::Form1);
    }
    // A control by its name in the table: BitBtn1 is the main form's, TForm2.Label2 the About form's.
    QWidget *control(const std::string &target)
    {
        const std::size_t dot = target.find('.');
        FormWindow *window = form(dot == std::string::npos ? "TForm1" : target.substr(0, dot));
        if (!window)
            return nullptr;
        return window->findChild<QWidget *>(qs(dot == std::string::npos ? target : target.substr(dot + 1)));
    }
    static QMessageBox *box() { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); }
    static QMenu *menu() { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }

    // The window the keyboard's input goes to, as a display server sends it:
    // the modal box, else the focused window (a shown popup takes it from there).
    QWindow *keyWindow()
    {
        if (QMessageBox *modal = box())
            return modal->windowHandle();
        if (QMenu *popup = menu())
            return popup->windowHandle();
        if (QWindow *focused = QGuiApplication::focusWindow())
            return focused;
        return form("TForm1")->windowHandle();
    }

    // A window manager activates a window a press falls on.
    void activate(QWidget *window)
    {
        if (QApplication::activeWindow() == window || box())
            return;
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qWarning("%s did not become active", qPrintable(window->objectName()));
    }

    // The field's two ends, inside its frame: before its first position and
    // after its last, on its middle line (in its window's coordinates).
    static QPoint fieldEnd(QWidget *field, bool right)
    {
        QWidget *top = field->window();
        const int y = field->mapTo(top, field->rect().center()).y();
        return {field->mapTo(top, QPoint(right ? field->width() - 3 : 2, 0)).x(), y};
    }

    // The modifiers before a word's rest: S- Shift, C- Ctrl, A- Alt.
    static Qt::KeyboardModifiers heldModifiers(std::string &rest)
    {
        Qt::KeyboardModifiers modifiers;
        while (rest.size() > 2 && rest[1] == '-') {
            modifiers |= rest[0] == 'S' ? Qt::ShiftModifier : rest[0] == 'C' ? Qt::ControlModifier : Qt::AltModifier;
            rest = rest.substr(2);
        }
        return modifiers;
    }

    bool press(std::string target, const std::string &buttonName)
    {
        const Qt::KeyboardModifiers modifiers = heldModifiers(target);
        const Qt::MouseButton button = buttonName == "right"    ? Qt::RightButton
                                       : buttonName == "middle" ? Qt::MiddleButton
                                                                : Qt::LeftButton;
        QWidget *top = nullptr;
        QPoint at;
        if (target == "box.OK") {
            QMessageBox *modal = box();
            if (!modal)
                return false;
            QAbstractButton *ok = modal->button(QMessageBox::Ok);
            top = modal;
            at = ok->mapTo(modal, ok->rect().center());
        } else if (target == "TForm1" || target == "TForm2") {
            top = form(target);
            at = target == "TForm1" ? QPoint(20, 200) : QPoint(370, 190);  // bare ground
        } else if (target == "MaskEdit1@left" || target == "MaskEdit1@right") {
            QWidget *field = control("MaskEdit1");
            top = field->window();
            at = fieldEnd(field, target == "MaskEdit1@right");
        } else {
            QWidget *widget = control(target);
            if (!widget || !widget->isVisible())
                return false;
            top = widget->window();
            at = widget->mapTo(top, widget->rect().center());
        }
        if (!top || !top->isVisible())
            return false;
        activate(top);
        QTest::mouseClick(top->windowHandle(), button, modifiers, at);
        return true;
    }

    bool key(const std::string &name)
    {
        std::string rest = name;
        const Qt::KeyboardModifiers modifiers = heldModifiers(rest);
        if (rest == "F4" && modifiers == Qt::AltModifier) {
            // The window manager's binding: a close request to the active window.
            if (QWidget *active = QApplication::activeWindow())
                active->windowHandle()->close();
            return true;
        }
        if (rest.size() == 1) {
            const char c = rest[0];
            QTest::keyClick(keyWindow(), c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c, modifiers);
            return true;
        }
        for (const KeyName &k : Keys) {
            if (rest == k.name) {
                if (k.key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier))
                    QTest::keyClick(keyWindow(), Qt::Key_Backtab, modifiers);
                else
                    QTest::keyClick(keyWindow(), k.key, modifiers);
                return true;
            }
        }
        return false;
    }

    bool step(const Word &word)
    {
        if (word.kind == "type") {
            for (const char c : word.argument)
                QTest::keyClick(keyWindow(), c == '_' ? ' ' : c);
            return true;
        }
        if (word.kind == "key")
            return key(word.argument);
        if (word.kind == "click") {
            const std::size_t colon = word.argument.find(':');
            return press(word.argument.substr(0, colon),
                         colon == std::string::npos ? std::string() : word.argument.substr(colon + 1));
        }
        if (word.kind == "dclick" || word.kind == "drag") {
            QWidget *widget = control(word.argument);
            if (!widget || !widget->isVisible())
                return false;
            QWidget *top = widget->window();
            activate(top);
            QWindow *window = top->windowHandle();
            const QPoint middle = widget->mapTo(top, widget->rect().center());
            if (word.kind == "dclick") {
                QTest::mouseDClick(window, Qt::LeftButton, {}, middle);
                return true;
            }
            const QPoint from = fieldEnd(widget, false);
            const QPoint to = fieldEnd(widget, true);
            QTest::mousePress(window, Qt::LeftButton, {}, from);
            QTest::mouseMove(window, to);  // with the button held since the press
            QTest::mouseRelease(window, Qt::LeftButton, {}, to);
            return true;
        }
        if (word.kind == "choose") {
            QMenu *popup = menu();
            const std::string name = word.argument == "N1"          ? std::string("N1")
                                     : word.argument == "SelectAll" ? std::string("select-all")
                                                                    : "edit-" + lowerCase(word.argument);
            QAction *item = popup ? popup->findChild<QAction *>(qs(name)) : nullptr;
            if (!item)
                return false;
            QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, popup->actionGeometry(item).center());
            return true;
        }
        if (word.kind == "close") {
            FormWindow *window = form(word.argument);
            if (!window || !window->isVisible())
                return false;
            window->windowHandle()->close();  // the window manager's close request
            return true;
        }
        if (word.kind == "clock") {
            clock.now = clockTime(word.argument);
            return true;
        }
        if (word.kind == "away") {
            elsewhere.show();
            elsewhere.activateWindow();
            return QTest::qWaitForWindowActive(&elsewhere);
        }
        if (word.kind == "back" || word.kind == "return") {
            // Qt's offscreen windows have no caption bar: either way the
            // window system activates the main window again.
            elsewhere.hide();
            activate(form("TForm1"));
            return true;
        }
        return false;
    }

    // What the player sees for a check, in the table's words.
    std::string sees(const Word &check)
    {
        const std::string &kind = check.kind;
        if (kind == "message" || kind == "counter")
            return label(kind == "message" ? "Label2" : "Label4");
        if (kind == "field" || kind == "selection") {
            auto *field = qobject_cast<MaskEdit *>(control("MaskEdit1"));
            if (kind == "field")
                return field->text().replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
            const int start = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
            const int end = field->hasSelectedText() ? field->selectionEnd() : field->cursorPosition();
            return std::to_string(start) + "-" + std::to_string(end);
        }
        if (kind == "number") {
            QWidget *number = control("Label1");
            return number->isVisible() ? label("Label1") : "hidden";
        }
        if (kind == "restart")
            return control("BitBtn2")->isVisible() ? "shown" : "hidden";
        if (kind == "about")
            return form("TForm2") && form("TForm2")->isVisible() ? "shown" : "hidden";
        if (kind == "focus") {
            QWidget *focused = QApplication::focusWidget();
            if (!focused)
                return "none";
            // The About form's controls by their form's name (TForm2.Label2), the forms by theirs.
            const bool about = focused != focused->window() && focused->window()->objectName() == "TForm2";
            return (about ? "TForm2." : "") + focused->objectName().toStdString();
        }
        if (kind == "active") {
            auto *active = qobject_cast<FormWindow *>(QApplication::activeWindow());
            return active ? active->objectName().toStdString() : "none";
        }
        if (kind == "windows")
            return std::to_string(shownForms());
        if (kind == "sounds")
            return sounds(false);
        if (kind == "opened")
            return addresses(false);
        if (kind == "box") {
            QMessageBox *modal = box();
            return modal && modal->isVisible() ? modal->text().toStdString() : "none";
        }
        if (kind == "boxtitle")
            return box() ? box()->windowTitle().toStdString() : "no box";
        if (kind == "menu") {
            QMenu *popup = menu();
            if (!popup || !popup->isVisible())
                return "none";
            QStringList items;
            for (QAction *action : popup->actions()) {
                if (!action->isSeparator())
                    items.append(action->objectName());
            }
            if (items == QStringList{QStringLiteral("N1")} && popup->actions()[0]->text() == "Автор программы")
                return "author";
            if (items.contains(QStringLiteral("edit-undo")) && items.contains(QStringLiteral("edit-paste")))
                return "edit";
            return "other: " + items.join(QLatin1Char(',')).toStdString();
        }
        if (kind == "text") {
            const std::size_t colon = check.argument.find(':');
            QWidget *widget = control(check.argument.substr(0, colon));
            if (auto *labelWidget = qobject_cast<QLabel *>(widget))
                return check.argument.substr(0, colon) + ":" + labelWidget->text().toStdString();
            if (auto *button = qobject_cast<QAbstractButton *>(widget))
                return check.argument.substr(0, colon) + ":" + button->text().toStdString();
            return check.argument.substr(0, colon) + ": no such control";
        }
        if (kind == "title" || kind == "size") {
            const std::size_t colon = check.argument.find(':');
            const std::string name = check.argument.substr(0, colon);
            QWidget *window = name == "TForm1" || name == "TForm2" ? form(name) : control(name);
            if (!window)
                return name + ": no such form or control";
            if (kind == "title")
                return name + ":" + window->windowTitle().toStdString();
            return name + ":" + std::to_string(window->width()) + "x" + std::to_string(window->height());
        }
        if (kind == "place" || kind == "font") {
            const std::size_t colon = check.argument.find(':');
            const std::string name = check.argument.substr(0, colon);
            const bool isForm = name == "TForm1" || name == "TForm2";
            QWidget *widget = isForm ? form(name) : control(name);
            if (!widget)
                return name + ": no such form or control";
            if (kind == "font") {
                const QFont font = widget->font();
                return name + ":" + std::to_string(font.pointSize()) + (font.bold() ? ",bold" : "");
            }
            if (isForm)
                return name + ":" + std::to_string(widget->x()) + "," + std::to_string(widget->y());
            std::string place = name + ":" + std::to_string(widget->x()) + "," + std::to_string(widget->y());
            // A label sizes itself to its caption: only its place is the design's.
            if (!qobject_cast<QLabel *>(widget) || widget->objectName() == "Image1")
                place += "," + std::to_string(widget->width()) + "x" + std::to_string(widget->height());
            return place;
        }
        if (kind == "ended")
            return exitRequested() && shownForms() == 0 ? "yes" : "no";
        return "no check " + kind;
    }

    // How many of the program's windows show.
    static int shownForms()
    {
        int shown = 0;
        for (QWidget *top : QApplication::topLevelWidgets())
            shown += qobject_cast<FormWindow *>(top) && top->isVisible() ? 1 : 0;
        return shown;
    }

    // Whether the program has ended its loop: a loop started now ends at once.
    static bool exitRequested()
    {
        QEventLoop probe;
        QTimer::singleShot(0, &probe, [&probe] { probe.exit(5); });
        return probe.exec() == -1;
    }

    std::string label(const char *name) { return qobject_cast<QLabel *>(control(name))->text().toStdString(); }

    // The sounds since the last check, and with `forget` from now on the next ones.
    std::string sounds(bool forget)
    {
        std::string heard;
        for (std::size_t i = soundsSeen; i < sound.beeps.size(); ++i) {
            const unsigned type = sound.beeps[i];
            heard += std::string(heard.empty() ? "" : ",") +
                     (type == 0 ? "refused" : type == 0x32 ? "lower" : type == 0x31 ? "higher" : type == 1 ? "hit" : "?");
        }
        if (forget)
            soundsSeen = sound.beeps.size();
        return heard.empty() ? "-" : heard;
    }
    std::string addresses(bool forget)
    {
        const QStringList since = opened.addresses.mid(openedSeen);
        if (forget)
            openedSeen = opened.addresses.size();
        return since.isEmpty() ? "-" : since.join(QLatin1Char(',')).toStdString();
    }

    // The checks that do not hold, each with what the player sees instead.
    std::vector<std::string> mismatches(const std::vector<Word> &checks)
    {
        std::vector<std::string> wrong;
        for (const Word &check : checks) {
            const std::string seen = sees(check);
            const bool part = check.kind == "selection" && check.argument == "part";
            if (part ? seen == "0-3" : seen != check.argument)
                wrong.push_back(check.kind + ":" + check.argument + " (sees " + seen + ")");
        }
        return wrong;
    }
};

// Runs a row's steps and checks one after another, re-entered from the
// error box's own loop: while the box shows, the next steps run there (the
// player answers it), and once a step has closed it the box's loop returns
// and the row goes on where it left off.
class Runner {
public:
    struct Item {
        const Word *step = nullptr;
        const std::vector<Word> *checks = nullptr;
        int block = 0;
    };

    Runner(Player &player, const Row &row) : player_(player)
    {
        int block = 0;
        for (const Behaviours::Block &each : row.blocks) {
            ++block;
            for (const Word &step : each.steps)
                items_.push_back({&step, nullptr, block});
            items_.push_back({nullptr, &each.checks, block});
        }
        modalWatch_.setInterval(20);
        QObject::connect(&modalWatch_, &QTimer::timeout, [this] {
            if (Player::box() && !inBox_ && next_ < items_.size()) {
                inBox_ = true;
                run(true);
                inBox_ = false;
            }
        });
        modalWatch_.start();
    }

    // Runs until the end, or (in the box's loop) until the box has gone.
    void run(bool inBox)
    {
        while (next_ < items_.size()) {
            if (inBox && !Player::box())
                return;
            const Item item = items_[next_++];
            if (item.step) {
                if (auto *form = qobject_cast<FormWindow *>(QApplication::activeWindow()))
                    lastActive_ = form;
                if (!player_.step(*item.step))
                    failures_.push_back("block " + std::to_string(item.block) + ": the step " + item.step->kind +
                                        ":" + item.step->argument + " could not be made");
                // The window manager gives the focus back to the window that
                // had it when the error box has gone.
                if (!inBox && !QApplication::activeWindow() && lastActive_ && lastActive_->isVisible())
                    player_.activate(lastActive_);
                continue;
            }
            // Polled until every check holds, then read once more.
            std::vector<std::string> wrong;
            const bool held =
                QTest::qWaitFor([&] { return (wrong = player_.mismatches(*item.checks)).empty(); }, 10'000);
            if (held) {
                QTest::qWait(0);
                wrong = player_.mismatches(*item.checks);
            }
            player_.sounds(true);
            player_.addresses(true);
            for (const std::string &each : wrong)
                failures_.push_back("block " + std::to_string(item.block) + ": " + each);
        }
        // A box the row leaves open is answered, so that the row can end.
        if (inBox && Player::box())
            Player::box()->done(QMessageBox::Ok);
    }

    std::vector<std::string> failures_;

private:
    Player &player_;
    std::vector<Item> items_;
    std::size_t next_ = 0;
    bool inBox_ = false;
    QPointer<FormWindow> lastActive_;
    QTimer modalWatch_;
};
}  // namespace

class TestBehaviours : public QObject {
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < table().size(); ++i)
            QTest::newRow(table()[i].name.c_str()) << static_cast<int>(i);
    }

    void rows()
    {
        QFETCH(int, index);
        const Row &row = table()[static_cast<std::size_t>(index)];
        if (row.notOn.count("qt"))
            QSKIP(row.notOn.at("qt").c_str());
        Player player;
        Runner runner(player, row);
        // The row runs in the program's loop, as the program's input comes.
        QTimer::singleShot(0, &player.elsewhere, [&] {
            player.app.start();
            if (!QTest::qWaitForWindowActive(player.form("TForm1")))
                runner.failures_.push_back("the main window did not become active at start");
            else
                runner.run(false);
            if (!Player::exitRequested())
                QCoreApplication::exit(1);  // the program goes on: the row ends it
        });
        const int code = QApplication::exec();
        std::string report;
        for (const std::string &each : runner.failures_)
            report += "\n    " + each;
        if (code != 0 && code != 1)
            report += "\n    the program ended with exit code " + std::to_string(code);
        QVERIFY2(runner.failures_.empty(), (row.says + report).c_str());
    }
};

QTEST_MAIN(TestBehaviours)
#include "tst_Behaviours.moc"
