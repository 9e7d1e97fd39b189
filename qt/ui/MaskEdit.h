// The three-position number field: a line edit whose text and selection are
// driven by MaskEditModel. Refused input sounds the default alert.
#pragma once

#include "MaskEditModel.h"

#include <QLineEdit>

class AlertSound;

class MaskEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskEdit(QWidget *parent = nullptr);

    void setAlertSound(AlertSound *sound) { sound_ = sound; }

    // Text without trailing blanks; leading and inner blanks stay.
    QString maskedText() const;
    // Sets the text as the program does: it becomes the text Esc restores.
    void setMaskedText(const QString &text);

    const MaskEditModel &model() const { return model_; }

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
    void typeText(const QString &text);
    void cutToClipboard();
    void copyToClipboard();
    void pasteFromClipboard();
    bool pasteText(const QString &text);  // false when refused
    void refuse();
    void showModel();

    MaskEditModel model_;
    AlertSound *sound_ = nullptr;
    bool focusedBefore_ = false;
    bool selecting_ = false;  // the left button went down in the field
};
