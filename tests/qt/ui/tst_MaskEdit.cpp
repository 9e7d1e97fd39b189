// The number field on Qt: that its key, pointer, focus, clipboard, drop and
// edit-menu events reach the program, a row per family, and that the field
// shows what the program says; what they mean is the core's, tested there.
#include "QtProgram.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPointingDevice>
#include <QTest>


namespace {
// The program's field, entered from the keyboard (all of it selected).
struct Field : QtProgram {
    // The base has already started the program and waited for the main window to be active, so the
    // Tabs find a window that can move the focus. Tests count on the state this leaves, "000"
    // selected from end to end: a first digit replaces the whole text instead of overwriting one
    // position.
    Field()
    {
        QTest::keyClick(main(), Qt::Key_Tab);
        QTest::keyClick(main(), Qt::Key_Tab);
        QTest::keyClick(main(), Qt::Key_Tab);  // round to the field, by Tab
    }
    // Takes the focus away from the field, so that a test can then watch how the field is entered
    // again.
    QPushButton *other() { return button("BitBtn3"); }
    // Read from the form's model, not from the widget, so a test can tell what the program holds
    // from what is drawn. Trailing blanks are absent here while the widget pads to three
    // positions: "42" against "42 ". Leading and inner blanks stay.
    QString text() { return QString::fromStdString(app.form1()->field().model().text()); }
};
}  // namespace

// Qt Test runs a slot once per row of its _data partner. A Field is built anew inside the test, so
// text, focus and recorded beeps do not carry over; the clipboard belongs to the application and
// does, so tests that depend on its content fill it first.
class TestMaskEdit : public QObject {
    Q_OBJECT

private slots:
    // A row starts from "000" fully selected. It gives the keys, the widget's text padded to three
    // positions, the model's text without trailing blanks, and the number of refusal beeps.
    void keys_data()
    {
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");

        // The 4 replaces the selection and leaves "4  " with the caret on the second position,
        // where the 2 then lands.
        QTestEventList fortyTwo;
        fortyTwo.addKeyClicks(QStringLiteral("42"));
        QTest::newRow("4 then 2 over the selection") << fortyTwo << "42 " << "42" << 0;

        // The letter is refused with a beep, yet the selected text is gone: three blanks shown, an
        // empty text in the model.
        QTestEventList letter;
        letter.addKeyClick(Qt::Key_A, Qt::NoModifier);
        QTest::newRow("letter over the selection blanks it") << letter << "   " << "" << 1;

        // After the 4 a single position is current, not a longer selection, and a blank typed
        // there beeps and changes nothing.
        QTestEventList space;
        space.addKeyClicks(QStringLiteral("4 "));
        QTest::newRow("blank on one position is refused") << space << "4  " << "4" << 1;

        // Right steps over the second position without filling it, so the 2 lands in the third.
        QTestEventList innerBlank;
        innerBlank.addKeyClicks(QStringLiteral("1"));
        innerBlank.addKeyClick(Qt::Key_Right);
        innerBlank.addKeyClicks(QStringLiteral("2"));
        QTest::newRow("inner blank stays") << innerBlank << "1 2" << "1 2" << 0;

        QTestEventList backspace;
        backspace.addKeyClicks(QStringLiteral("12"));
        backspace.addKeyClick(Qt::Key_Backspace);
        QTest::newRow("backspace") << backspace << "1  " << "1" << 0;

        // Home makes the first position current and Delete blanks it in place: the other digits do
        // not move left, which would show "00 ".
        QTestEventList del;
        del.addKeyClick(Qt::Key_Home);
        del.addKeyClick(Qt::Key_Delete);
        QTest::newRow("delete at the first position") << del << " 00" << " 00" << 0;

        // The 7 has already replaced "000" when Escape comes, so what returns is the text from
        // when the field was entered.
        QTestEventList escape;
        escape.addKeyClicks(QStringLiteral("7"));
        escape.addKeyClick(Qt::Key_Escape);
        QTest::newRow("escape restores") << escape << "000" << "000" << 0;

        // After the 3 the caret is past the last position, so the 4 has no place: one beep, and
        // "123" stays.
        QTestEventList full;
        full.addKeyClicks(QStringLiteral("1234"));
        QTest::newRow("no fourth digit") << full << "123" << "123" << 1;

        // Without the select-all the 9 would fill the third position and show "129".
        QTestEventList selectAll;
        selectAll.addKeyClicks(QStringLiteral("12"));
        selectAll.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        selectAll.addKeyClicks(QStringLiteral("9"));
        QTest::newRow("select all, then a digit") << selectAll << "9  " << "9" << 0;

        // Typing the 7 both cleared three positions and filled one; a single undo takes back the
        // two together.
        QTestEventList undo;
        undo.addKeyClicks(QStringLiteral("7"));
        undo.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
        QTest::newRow("Ctrl+Z undoes like the menu's Undo") << undo << "000" << "000" << 0;

        QTestEventList altBackspace;
        altBackspace.addKeyClicks(QStringLiteral("7"));
        altBackspace.addKeyClick(Qt::Key_Backspace, Qt::AltModifier);
        QTest::newRow("Alt+Backspace undoes") << altBackspace << "000" << "000" << 0;

        // Home puts the caret on the 1. If Down moved it, or Shift+Up extended the selection, the
        // 9 would not replace exactly the first digit of "12 ".
        QTestEventList upDown;
        upDown.addKeyClicks(QStringLiteral("12"));
        upDown.addKeyClick(Qt::Key_Home);
        upDown.addKeyClick(Qt::Key_Down);
        upDown.addKeyClick(Qt::Key_Up, Qt::ShiftModifier);
        upDown.addKeyClicks(QStringLiteral("9"));
        QTest::newRow("Up and Down move nothing") << upDown << "92 " << "92" << 0;

        // End drops the entry selection, Shift+Left takes the third position and Shift+Home the
        // remaining two, so the 5 replaces all three.
        QTestEventList shiftEnd;
        shiftEnd.addKeyClick(Qt::Key_End);
        shiftEnd.addKeyClick(Qt::Key_Left, Qt::ShiftModifier);
        shiftEnd.addKeyClick(Qt::Key_Home, Qt::ShiftModifier);
        shiftEnd.addKeyClicks(QStringLiteral("5"));
        QTest::newRow("Shift extends the selection") << shiftEnd << "5  " << "5" << 0;

        QTestEventList command;
        command.addKeyClicks(QStringLiteral("12"));
        command.addKeyClick(Qt::Key_A, Qt::MetaModifier);
        command.addKeyClicks(QStringLiteral("9"));
        QTest::newRow("Command+A, then a digit") << command << "9  " << "9" << 0;

        // The cut overwrites the clipboard before the paste reads it, so the row does not depend
        // on what an earlier test left there.
        QTestEventList roundTrip;
        roundTrip.addKeyClicks(QStringLiteral("42"));
        roundTrip.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        roundTrip.addKeyClick(Qt::Key_X, Qt::ControlModifier);
        roundTrip.addKeyClick(Qt::Key_V, Qt::ControlModifier);
        QTest::newRow("cut and pasted back") << roundTrip << "42 " << "42" << 0;

        // Delete empties the field, so the digits shown at the end can come only from the
        // clipboard; Home makes sure the paste starts at the first position.
        QTestEventList copied;
        copied.addKeyClicks(QStringLiteral("38"));
        copied.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        copied.addKeyClick(Qt::Key_C, Qt::ControlModifier);
        copied.addKeyClick(Qt::Key_Delete);
        copied.addKeyClick(Qt::Key_Home);
        copied.addKeyClick(Qt::Key_V, Qt::ControlModifier);
        QTest::newRow("copied, then pasted back") << copied << "38 " << "38" << 0;
    }
    void keys()
    {
        QFETCH(QTestEventList, keys);
        QFETCH(QString, shown);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        Field host;
        // The list is replayed on the field itself, whichever widget has the focus.
        keys.simulate(host.field());
        QCOMPARE(host.field()->text(), shown);
        QCOMPARE(host.text(), text);
        QCOMPARE(int(host.sound.beeps.size()), beeps);
        // Type 0 is the refusal sound; a guess's sounds have other types, so a key that guessed by
        // mistake cannot pass as a refusal.
        for (unsigned type : host.sound.beeps)
            QCOMPARE(type, 0u);
    }

    // Enter in the field is the window's: it guesses.
    void enterGuesses()
    {
        // The default clock hides 999, so "000" misses both times. The counter reads "2" only if
        // the main Enter and the keypad's, which is a different key code, each make a guess.
        Field host;
        QTest::keyClick(host.field(), Qt::Key_Return);
        QTest::keyClick(host.field(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(host.counter(), QStringLiteral("2"));
        QCOMPARE(host.field()->text(), QStringLiteral("000"));
    }

    void focusSelectsAllExceptByMouse()
    {
        Field host;
        QCOMPARE(host.field()->selectedText(), QStringLiteral("000"));

        // Moves the focus without a pointer, so the click below is what brings it back.
        host.other()->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(host.field(), Qt::LeftButton, {}, QPoint(host.field()->width() - 4, 10));
        QVERIFY(host.field()->hasFocus());
        QCOMPARE(host.field()->selectedText().size(), 0);  // the cursor is after the end
        // With the caret past the last position the digit is refused with one beep. Had the click
        // selected everything, the field would show "5  ".
        QTest::keyClicks(host.field(), QStringLiteral("5"));
        QCOMPARE(host.field()->text(), QStringLiteral("000"));
        QCOMPARE(host.sound.beeps.size(), std::size_t(1));
    }

    // A finger's tap, from another control or in the field itself, readies
    // the whole field wherever it fell: the digits typed then replace it.
    void aTapSelectsTheWholeField_data()
    {
        QTest::addColumn<bool>("fromAnotherControl");
        QTest::addColumn<int>("x");  // where the finger lands, from the field's left edge
        // A negative x is counted back from the right edge: -4 becomes the width less 4.
        QTest::newRow("from a button, near the end") << true << -4;
        QTest::newRow("in the focused field, its caret at the end, near the start") << false << 4;
    }
    void aTapSelectsTheWholeField()
    {
        QFETCH(bool, fromAnotherControl);
        QFETCH(int, x);
        // Static, so that the rows share one registered touch device instead of adding another on
        // each run.
        static QPointingDevice *finger = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
        Field host;
        if (fromAnotherControl) {
            host.other()->setFocus(Qt::OtherFocusReason);
        } else {
            // Drops the selection made on entry; otherwise the "000" selected below could be left
            // from before the tap.
            QTest::keyClick(host.field(), Qt::Key_End);
            QCOMPARE(host.field()->selectedText().size(), 0);
        }
        // The touch goes to the window, so the point is mapped from the field's coordinates to the
        // main window's.
        const QPoint at = host.field()->mapTo(host.main(), QPoint(x < 0 ? host.field()->width() + x : x, 10));
        // The temporary sequence sends its points when it is destroyed at the end of the
        // statement, so press and release arrive as two separate events.
        QTest::touchEvent(host.main()->windowHandle(), finger).press(0, at);
        QTest::touchEvent(host.main()->windowHandle(), finger).release(0, at);
        // Runs the event loop until the focus has come or the wait times out; the selection is
        // read only after that.
        QTRY_VERIFY(host.field()->hasFocus());
        QCOMPARE(host.field()->selectedText(), QStringLiteral("000"));
        QTest::keyClicks(host.field(), QStringLiteral("5"));
        QCOMPARE(host.field()->text(), QStringLiteral("5  "));
        QCOMPARE(host.sound.beeps.size(), std::size_t(0));
    }

    // Entered by a click from another control, Esc brings back the text the
    // field had at the click.
    void escapeAfterAClickRestoresTheTextAtTheClick()
    {
        Field host;
        QTest::keyClicks(host.field(), QStringLiteral("12"));
        QTest::keyClick(host.main(), Qt::Key_Tab);
        // Makes sure the focus has really left. Otherwise the click would fall in a field still
        // being edited, and Esc would go back to "000".
        QCOMPARE(QApplication::focusWidget(), host.button("BitBtn1"));
        QTest::mouseClick(host.field(), Qt::LeftButton, {}, QPoint(3, 10));
        QVERIFY(host.field()->hasFocus());
        // The click put the caret on the first position without selecting the rest, so the 9
        // overwrites the 1 and the 2 stays.
        QTest::keyClicks(host.field(), QStringLiteral("9"));
        QCOMPARE(host.field()->text(), QStringLiteral("92 "));
        QTest::keyClick(host.field(), Qt::Key_Escape);
        QCOMPARE(host.field()->text(), QStringLiteral("12 "));
    }

    // Dragging across the field selects from where the button went down to
    // where the pointer is, in either direction and at any speed.
    void dragSelects_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void dragSelects()
    {
        QFETCH(bool, rightToLeft);
        Field host;
        const int left = 2, right = host.field()->width() - 4, y = host.field()->height() / 2;
        const int from = rightToLeft ? right : left, to = rightToLeft ? left : right;
        // The sign carries the direction: the loop below adds it to x and flips its bound to
        // match.
        const int step = rightToLeft ? -2 : 2;
        QTest::mousePress(host.field(), Qt::LeftButton, {}, QPoint(from, y));
        for (int x = from + step; rightToLeft ? x >= to : x <= to; x += step)
            QTest::mouseMove(host.field(), QPoint(x, y));
        // With an odd width the two-pixel steps stop one pixel short of the end, so the release
        // names the exact point.
        QTest::mouseRelease(host.field(), Qt::LeftButton, {}, QPoint(to, y));
        QCOMPARE(host.field()->selectedText(), QStringLiteral("000"));
        QTest::keyClicks(host.field(), QStringLiteral("7"));
        QCOMPARE(host.field()->text(), QStringLiteral("7  "));
    }

    // After a selection made leftwards the caret shows at its left end, where
    // it moved, and a screen reader is told so; after one made rightwards, at
    // its right end.
    void caretAtTheMovingEnd_data()
    {
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<bool>("drag");  // then a drag from right to left over the field
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<int>("caret");

        QTestEventList shiftLeft;
        // From position 3 the caret moves to 1 while the other end stays at 3: start 1, length 2,
        // caret 1.
        shiftLeft.addKeyClick(Qt::Key_End);
        shiftLeft.addKeyClick(Qt::Key_Left, Qt::ShiftModifier);
        shiftLeft.addKeyClick(Qt::Key_Left, Qt::ShiftModifier);
        QTest::newRow("Shift+Left from the end") << shiftLeft << false << 1 << 2 << 1;
        QTestEventList shiftHome;
        shiftHome.addKeyClick(Qt::Key_End);
        shiftHome.addKeyClick(Qt::Key_Home, Qt::ShiftModifier);
        QTest::newRow("Shift+Home from the end") << shiftHome << false << 0 << 3 << 0;
        // Home selects from 0 to 1 and Shift+Right moves the right end to 2, so the caret is at
        // the end of the selection, not at its start.
        QTestEventList shiftRight;
        shiftRight.addKeyClick(Qt::Key_Home);  // the first position selected
        shiftRight.addKeyClick(Qt::Key_Right, Qt::ShiftModifier);
        QTest::newRow("Shift+Right from the start") << shiftRight << false << 0 << 2 << 2;
        // The key list is empty, so the drag starts from the selection made on entry. That one
        // also starts at 0 with length 3, which leaves the caret as the telling value.
        QTest::newRow("a drag from right to left") << QTestEventList() << true << 0 << 3 << 0;
    }
    void caretAtTheMovingEnd()
    {
        QFETCH(QTestEventList, keys);
        QFETCH(bool, drag);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(int, caret);
        Field host;
        keys.simulate(host.field());
        if (drag) {
            const int right = host.field()->width() - 4, y = host.field()->height() / 2;
            QTest::mousePress(host.field(), Qt::LeftButton, {}, QPoint(right, y));
            for (int x = right - 2; x >= 2; x -= 2)
                QTest::mouseMove(host.field(), QPoint(x, y));
            QTest::mouseRelease(host.field(), Qt::LeftButton, {}, QPoint(2, y));
        }
        QCOMPARE(host.field()->selectionStart(), selectionStart);
        QCOMPARE(int(host.field()->selectedText().size()), selectionLength);
        QCOMPARE(host.field()->cursorPosition(), caret);  // where the caret is drawn
        // The query may give null, and an interface need not offer text, so both are checked
        // before the caret is read through them.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(host.field());
        QVERIFY(accessible && accessible->textInterface());
        QCOMPARE(accessible->textInterface()->cursorPosition(), caret);
    }

    // Hovering over the field leaves a keyboard selection as it is, so the
    // next Shift+arrow extends it the same way with or without the pointer.
    void hoverKeepsTheSelection()
    {
        Field host;
        QTest::keyClick(host.field(), Qt::Key_End);
        QTest::keyClick(host.field(), Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(host.field(), Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(host.field()->selectionStart(), 1);
        // No button is down during these moves, unlike in the drag tests.
        for (int x = 2; x < host.field()->width(); x += 6)
            QTest::mouseMove(host.field(), QPoint(x, 10));
        QCOMPARE(host.field()->selectionStart(), 1);
        QCOMPARE(host.field()->selectedText().size(), 2);
        // The selection runs from 1 to 3 with its moving end at 1, so one more step left reaches 0
        // and takes all three digits. Had the hover shifted either end, the result would be
        // shorter.
        QTest::keyClick(host.field(), Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(host.field()->selectedText(), QStringLiteral("000"));
    }

    // A drop the mask refuses is refused to the source too, which then keeps
    // its text instead of deleting it as moved.
    void dropsFollowTheMask_data()
    {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("shown");
        // Dropped before the first position, the 4 overwrites that position alone: "400", neither
        // an insertion nor a replacement of the selected text.
        QTest::newRow("digits") << "4" << true << "400";
        QTest::newRow("letters") << "ab" << false << "000";
        // A text that does not fit is refused whole, not cut to its first three digits.
        QTest::newRow("too long") << "1234" << false << "000";
    }
    void dropsFollowTheMask()
    {
        QFETCH(QString, dropped);
        QFETCH(bool, taken);
        QFETCH(QString, shown);
        Field host;
        // The events keep a pointer to this object, so it has to outlive them.
        QMimeData data;
        data.setText(dropped);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        // The enter event has to come first and be accepted: Qt delivers the move and the drop to
        // the widget that took the enter.
        QDragEnterEvent enter(QPoint(2, 10), actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(host.field(), &enter);
        QVERIFY(enter.isAccepted());  // text is offered: the pointer shows it can be dropped
        QDragMoveEvent move(QPoint(4, 10), actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(host.field(), &move);
        QVERIFY(move.isAccepted());
        QDropEvent drop(QPointF(2, 10), actions, &data, Qt::LeftButton, {});
        QApplication::sendEvent(host.field(), &drop);
        QCOMPARE(drop.isAccepted(), taken);
        // A drag source learns the outcome from the drop action, so a refusal has to show there as
        // well as in the accepted flag.
        QCOMPARE(drop.dropAction() != Qt::IgnoreAction, taken);
        QCOMPARE(host.field()->text(), shown);
        QCOMPARE(int(host.sound.beeps.size()), taken ? 0 : 1);
    }

    // What holds no text (a picture, a file's address only) cannot be dropped.
    void onlyTextIsOfferedADrop()
    {
        Field host;
        QMimeData data;
        data.setImageData(QImage(4, 4, QImage::Format_RGB32));
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(QPoint(2, 10), actions, &data, Qt::LeftButton, {});
        // Cleared beforehand, so that an accepted flag found afterwards can come only from the
        // event's delivery.
        enter.setAccepted(false);
        QApplication::sendEvent(host.field(), &enter);
        QVERIFY(!enter.isAccepted());
        QDragMoveEvent move(QPoint(4, 10), actions, &data, Qt::LeftButton, {});
        move.setAccepted(false);
        QApplication::sendEvent(host.field(), &move);
        QVERIFY(!move.isAccepted());
    }

    void pasteFollowsTheMask_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        QTest::newRow("digits") << "42" << "42 " << 0;
        // A refused paste leaves the selected "000" in place, whereas a refused letter typed over
        // the selection blanks it.
        QTest::newRow("letters") << "ab" << "000" << 1;
        // One character the mask does not take refuses the whole paste; the 4 before the newline
        // is not kept.
        QTest::newRow("digits and a newline") << "4\n2" << "000" << 1;
        QTest::newRow("non-Latin digits") << "٤٢" << "000" << 1;
    }
    void pasteFollowsTheMask()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        Field host;
        QApplication::clipboard()->setText(clipboard);
        QTest::keyClick(host.field(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(host.field()->text(), shown);
        QCOMPARE(int(host.sound.beeps.size()), beeps);
    }

    // The clipboard keys, Ctrl+C/X/V and the Insert family.
    void clipboardKeys_data()
    {
        // Key and modifiers travel as plain ints and are turned back into their Qt types where the
        // key is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("clipboardBefore");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("clipboardAfter");
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << "42" << "42 " << "42";
        QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "42" << "42 " << "42";
        QTest::newRow("Shift+Insert of letters") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "ab" << "000" << "ab";
        // The clipboard starts with "x" in the copy and cut rows, so "000" found there afterwards
        // proves that the key wrote it.
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << "x" << "000" << "000";
        QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << int(Qt::ControlModifier) << "x" << "000" << "000";
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier) << "x" << "   " << "000";
        QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << "x" << "   " << "000";
    }
    void clipboardKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, clipboardBefore);
        QFETCH(QString, shown);
        QFETCH(QString, clipboardAfter);
        Field host;
        QApplication::clipboard()->setText(clipboardBefore);
        QTest::keyClick(host.field(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(host.field()->text(), shown);
        QCOMPARE(QApplication::clipboard()->text(), clipboardAfter);
    }

    // A right press in a field without the focus gives it the focus as a
    // click does, keeping the caret, and shows the edit menu.
    void rightPressKeepsTheCaret()
    {
        Field host;
        QTest::keyClicks(host.field(), QStringLiteral("5"));
        host.other()->setFocus(Qt::TabFocusReason);
        // The press falls near the left edge, over the 5. The blank selected below therefore shows
        // that the caret neither moved to the pointer nor gave way to a selection of everything.
        QTest::mousePress(host.field(), Qt::RightButton, {}, QPoint(4, 10));
        QVERIFY(host.field()->hasFocus());
        QCOMPARE(host.field()->selectedText(), QStringLiteral(" "));  // the caret's position, after the 5
        QTest::mouseRelease(host.field(), Qt::RightButton, {}, QPoint(4, 10));
    }

    void editMenuGoesThroughTheMask()
    {
        Field host;
        // A letter, so that Paste has something the mask refuses.
        QApplication::clipboard()->setText(QStringLiteral("x"));
        // Null if no menu opened in time, hence the check before its actions are read.
        QMenu *menu = host.rightPress(host.field(), QPoint(5, 5));
        QVERIFY(menu);
        // Its items in their order, a bar for each separator.
        QStringList items;
        for (const QAction *action : menu->actions())
            items << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
        QCOMPARE(items, QStringList({"edit-undo", "|", "edit-cut", "edit-copy", "edit-paste", "edit-delete", "|",
                                     "select-all"}));
        QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
        QAction *cut = menu->findChild<QAction *>(QStringLiteral("edit-cut"));
        QVERIFY(paste && cut);
        // Paste has to be triggered before Cut: Cut puts "000" on the clipboard, and the letter to
        // be refused would be gone. The refusal also keeps the selection, which Cut then takes
        // whole.
        paste->trigger();
        QCOMPARE(host.field()->text(), QStringLiteral("000"));
        QCOMPARE(host.sound.beeps.size(), std::size_t(1));
        cut->trigger();
        QCOMPARE(host.field()->text(), QStringLiteral("   "));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("000"));
        // Triggering an action from code does not close its menu, so the popup is closed here.
        menu->close();
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output is included below;
// without it the test slots could not be found and run.
QTEST_MAIN(TestMaskEdit)
#include "tst_MaskEdit.moc"
