// The program's words and the toolkit's in one language, the one the program
// speaks. The test runs once for each environment (see CMakeLists.txt); WORDS
// names what it must show there: "english" (the program and the toolkit in
// English) or "russian" (both in Russian, also under the C locale or a
// language the program has no translation into).
#include "QtProgram.h"
#include "Texts.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {
// What each window must show, as literal texts, in the order: main window
// title, Label3, the prompt, «Заново», «Выход», the menu item, About title,
// About Label1, Label4, Label5, then the lower, higher and hit messages, the
// application title.
const QStringList Russian{
    "Угадай число от 0 до 1000", "Попытка :", "Компьютер загадал число, угадайте какое!", "Заново", "Выход",
    "Автор программы", "Автор программы ", "Автор  : Бортомир", "г.Нордельск", "2003 г.",
    "Ваше число меньше загаданного!!!", "Ваше число больше загаданного!!!", "Браво! Вы угодали число!!!",
    "Угадай число"};
const QStringList English{
    "Guess a number from 0 to 1000", "Attempt :", "The computer has picked a number. Guess it!", "Again", "Exit",
    "About the author", "About the author ", "Author  : Bortomir", "Nordelsk", "2003",
    "Your number is less than the hidden one!!!", "Your number is greater than the hidden one!!!",
    "Bravo! You guessed the number!!!", "Guess the Number"};
}  // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void everyTextInTheUsersLanguage()
    {
        const QString words = qEnvironmentVariable("WORDS");
        QVERIFY2(words == "english" || words == "russian", "set WORDS");
        const QStringList &expected = words == "english" ? English : Russian;

        QtProgram program;  // the first draw hides 999, a restart then 366
        setErrorPresenter([](const QString &, const QString &text) { QFAIL(qPrintable(text)); });
        FormWindow *main = program.main();
        FormWindow *about = program.about();
        auto label = [](QWidget *form, const char *name) { return form->findChild<QLabel *>(name); };
        auto *field = program.field();

        QCOMPARE(main->windowTitle(), expected[0]);
        QCOMPARE(label(main, "Label3")->text(), expected[1]);
        QCOMPARE(label(main, "Label2")->text(), expected[2]);
        QCOMPARE(main->findChild<QPushButton *>("BitBtn2")->text(), expected[3]);
        QCOMPARE(main->findChild<QPushButton *>("BitBtn3")->text(), expected[4]);
        QMenu *authorMenu = program.rightPress(main, QPoint(20, 200));
        QVERIFY(authorMenu);
        QCOMPARE(authorMenu->findChild<QAction *>("N1")->text(), expected[5]);
        authorMenu->close();
        QCOMPARE(about->windowTitle(), expected[6]);
        QCOMPARE(label(about, "Label1")->text(), expected[7]);
        QCOMPARE(label(about, "Label4")->text(), expected[8]);
        QCOMPARE(label(about, "Label5")->text(), expected[9]);
        QCOMPARE(QString::fromStdString(localized(Forms::ApplicationTitle)), expected[13]);  // the title Project1 sets

        // The messages, each of which must fit the fixed window.
        QStringList shown;
        auto guess = [&](const QString &digits) {
            QTest::keyClicks(field, digits);
            QTest::keyClick(field, Qt::Key_Return);
            shown << label(main, "Label2")->text();
        };
        guess("5");
        QTest::mouseClick(main->findChild<QPushButton *>("BitBtn1"), Qt::LeftButton);  // keeps the field
        guess("999");
        QTest::mouseClick(main->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);  // now 366
        guess("999");
        QCOMPARE(shown, (QStringList{expected[10], expected[12], expected[11]}));
        for (const QString &message : {expected[2], expected[10], expected[11], expected[12]}) {
            const int needed = label(main, "Label2")->fontMetrics().horizontalAdvance(message);
            QVERIFY2(16 + needed <= main->width(), qPrintable(message + QStringLiteral(": %1 px").arg(needed)));
        }
        about->prepare();
        for (QLabel *each : about->findChildren<QLabel *>())
            QVERIFY2(each->geometry().right() < about->width(), qPrintable(each->text() + " is clipped"));
        for (QLabel *each : main->findChildren<QLabel *>())
            QVERIFY2(each->geometry().right() < main->width(), qPrintable(each->text() + " is clipped"));

        // The field's edit menu speaks the toolkit's words.
        QMenu *menu = program.rightPress(field, QPoint(5, 5));
        QVERIFY(menu);
        const QString undo = menu->findChild<QAction *>("edit-undo")->text();
        const QString selectAll = menu->findChild<QAction *>("select-all")->text();
        menu->close();
        if (words == "russian") {
            QVERIFY2(undo.startsWith("&Отменить действие"), qPrintable(undo));
            QVERIFY2(selectAll.startsWith("Выделить всё"), qPrintable(selectAll));
        } else {
            QVERIFY2(undo.startsWith("&Undo"), qPrintable(undo));
            QVERIFY2(selectAll.startsWith("Select All"), qPrintable(selectAll));
        }
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_Translations.moc"
