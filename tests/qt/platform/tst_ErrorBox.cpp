// The error box: the message as plain text, the error icon, one OK button.
#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Opens the real error box and examines it while it is on screen. ShowErrorBox blocks until the
// box closes, so a zero timer set beforehand runs inside the box's own event loop, copies its
// properties and clicks OK. The comparisons follow once the call has returned.
class TestErrorBox : public QObject {
    Q_OBJECT

private slots:
    void errorBoxShowsPlainTextWithOneOkButton()
    {
        bool shown = false;
        QString text, title;
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        qsizetype buttons = 0;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown = true;
            text = box->text();
            title = box->windowTitle();
            format = box->textFormat();
            icon = box->icon();
            buttons = box->buttons().size();
            box->button(QMessageBox::Ok)->click();
        });
        // The message contains tags on purpose: only plain text format shows them as characters.
        ShowErrorBox(QStringLiteral("Угадай число"), QStringLiteral("'<b>1</b>' is not a valid integer value."));
        QVERIFY(shown);
        QCOMPARE(title, QStringLiteral("Угадай число"));
        QCOMPARE(text, QStringLiteral("'<b>1</b>' is not a valid integer value."));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(icon, QMessageBox::Critical);
        // The count makes sure OK is the only button, since finding OK alone wouldn't exclude
        // others.
        QCOMPARE(buttons, 1);
    }
};

QTEST_MAIN(TestErrorBox)
#include "tst_ErrorBox.moc"
