// The About window: the author's portrait, name, e-mail and home-page links,
// town and year. It is modeless; a press on its background or Esc hides it.
#pragma once

#include "Accessibility.h"
#include "Form.h"

class QLabel;

class TForm2 : public Form, public LinkOpener {
    Q_OBJECT

public:
    TForm2();

    // The addresses the links open: lower case, with their scheme.
    static QString mailAddress();
    static QString homePageAddress();

    void setVisible(bool visible) override;
    // Measures the labels and decodes the portrait, if not done yet; showing
    // the window does it at the latest.
    void prepareToShow();

    // LinkOpener: what a screen reader's press on a link does.
    void openLink(const QLabel *link) override;
    QString linkAddress(const QLabel *link) const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Label3Click();
    void Label2Click();
    void FormMouseDown();
    void FormKeyDown(int key);

    // The controls, made from the form's description.
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;  // Label2, Label3: the links
    QLabel *Image1;  // the portrait
    bool prepared_ = false;
};

// The About window, created at start-up.
extern TForm2 *Form2;
