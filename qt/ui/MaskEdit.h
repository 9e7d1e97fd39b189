// The three-position number field on Qt: a line edit that hands its key,
// pointer, focus, clipboard, drop and edit-menu events to MaskEditController
// and shows the controller's model (text, selection, caret).
#pragma once

#include "AlertSound.h"
#include "MaskEditController.h"

#include <QLineEdit>


class MaskEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskEdit(QWidget *parent = nullptr);

    // Until set, refused input is silent.
    void setAlertSound(AlertSound *sound) { sound_.target = sound; }

    // Text without trailing blanks; leading and inner blanks stay.
    QString maskedText() const;
    // Sets the text as the program does: it becomes the text Esc restores.
    void setMaskedText(const QString &text);

    const MaskEditModel &model() const { return controller_.model(); }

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
    struct SystemClipboard : Clipboard {
        std::string text() const override;
        void setText(const std::string &text) override;
    };

    void showModel();

    AlertSoundSlot sound_;
    SystemClipboard clipboard_;
    MaskEditController controller_{sound_, clipboard_};
};
