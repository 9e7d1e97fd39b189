// The three-position number field on Qt: a line edit that shows the field as
// the program has it (text, selection, caret) and hands its own pointer,
// focus, drop and input-method events to the program. Its keys are the
// window's (FormWindow), and it never edits by itself.
#pragma once

#include <QLineEdit>

class Application;
class MaskEditModel;
namespace Forms {
struct Control;
struct Form;
}  // namespace Forms

class MaskEdit : public QLineEdit {
    Q_OBJECT

public:
    MaskEdit(Application &application, const Forms::Form &form, const Forms::Control &control,
             QWidget *parent = nullptr);

    // Shows the field: its text, and its selection with the cursor at the caret.
    void show(const MaskEditModel &model);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    Application &application_;
    const Forms::Form &form_;
    const Forms::Control &control_;
};
