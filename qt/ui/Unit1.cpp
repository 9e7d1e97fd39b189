#include "Unit1.h"

#include "Accessibility.h"
#include "Application.h"
#include "FormBuilder.h"
#include "MaskEdit.h"
#include "NumberSource.h"
#include "SystemAlertSound.h"
#include "SystemClock.h"
#include "Texts.h"
#include "Unit2.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

TForm1::TForm1() : TForm1(systemAlertSound(), systemClock(), NumberSource::process()) {}

TForm1::TForm1(AlertSound &sound, const Clock &clock, NumberSource &numbers)
    : rules_(game_, *this, sound, clock, numbers)
{
    installAccessibility();  // before the controls exist: they are described from their creation on
    buildForm(this, Forms::Form1);
    Label4 = designedControl<QLabel>(this, "Label4");
    Label3 = designedControl<QLabel>(this, "Label3");
    Label2 = designedControl<QLabel>(this, "Label2");
    Label1 = designedControl<QLabel>(this, "Label1");
    Bevel1 = designedControl<QFrame>(this, "Bevel1");
    MaskEdit1 = designedControl<MaskEdit>(this, "MaskEdit1");
    BitBtn1 = designedControl<QPushButton>(this, "BitBtn1");
    BitBtn2 = designedControl<QPushButton>(this, "BitBtn2");
    BitBtn3 = designedControl<QPushButton>(this, "BitBtn3");
    setDesignedVisible(true);

    // A dialog frame of fixed size with only the close box.
    setDesignedFrame(QPoint(Forms::Form1.left, Forms::Form1.top),
                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint, designColour(Forms::Form1.colour));

    // The guess button keeps the older, plainer button look.
    if (QStyle *classic = QStyleFactory::create(QStringLiteral("Windows"))) {
        classic->setParent(BitBtn1);
        BitBtn1->setStyle(classic);
    }

    // Labels size themselves to their caption; a hidden one when it shows.
    for (QLabel *label : {Label4, Label3, Label2})
        label->adjustSize();

    // For screen readers: the field is named for what it takes, the counter
    // is read with its caption, and the hidden number says nothing until it shows.
    MaskEdit1->setAccessibleName(QString::fromStdString(localized(Forms::FieldName)));
    announcer_ = new QLabel(this);
    announcer_->setObjectName(QStringLiteral("Announcer"));
    announcer_->setGeometry(0, 0, 0, 0);
    announcer_->hide();

    MaskEdit1->setAlertSound(&sound);

    PopupMenu1 = new QMenu(this);
    N1 = PopupMenu1->addAction(QString::fromStdString(localized(Forms::N1Caption)));
    N1->setObjectName(QStringLiteral("N1"));
    connect(N1, &QAction::triggered, this, [this] { Application::callHandler([this] { N1Click(); }); });
    // While the player reads the menu, the About window gets ready to show.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [] {
        if (Form2)
            Form2->prepareToShow();
    });

    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { Application::callHandler([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this,
            [this] { Application::callHandler([this] { BitBtn2Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this,
            [this] { Application::callHandler([this] { BitBtn3Click(); }); });
}

void TForm1::FormCreate()
{
    rules_.resetCounter();
}

void TForm1::FormActivate()
{
    rules_.drawHiddenNumber();
}

void TForm1::BitBtn1Click()
{
    rules_.evaluate();
    announce();
}

void TForm1::BitBtn2Click()
{
    rules_.restart();
    announce();
    widgetFor(MainFormRules::FocusAfterRestart)->setFocus(Qt::OtherFocusReason);
}

void TForm1::BitBtn3Click()
{
    close();
}

void TForm1::N1Click()
{
    if (!Form2)
        return;
    if (AboutFormRules::RestoreWhenMinimized && Form2->isMinimized())
        Form2->setWindowState(Form2->windowState() & ~Qt::WindowMinimized);
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}

void TForm1::announce()
{
    // Screen readers speak a notification when it shows, while the focus
    // stays in the field; the notification is of no size, so nothing is drawn.
    QString outcome = Label2->text();
    if (!Label1->isHidden())
        outcome += QLatin1Char(' ') + Label1->text();
    outcome += QLatin1Char(' ') + Label3->text() + QLatin1Char(' ') + Label4->text();
    announcer_->hide();
    announcer_->setText(outcome);
    announcer_->show();
}

void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    // The number field shows its own edit menu and never passes the event on.
    PopupMenu1->popup(event->globalPos());
    event->accept();
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && applyKey(FormKey::Enter, event->modifiers())) {
        event->accept();
        return;
    }
    Form::keyPressEvent(event);
}

bool TForm1::focusNextPrevChild(bool next)
{
    return applyKey(FormKey::Tab, next ? Qt::NoModifier : Qt::ShiftModifier);
}

bool TForm1::applyKey(FormKey key, Qt::KeyboardModifiers modifiers)
{
    const KeyModifiers held{.shift = modifiers.testFlag(Qt::ShiftModifier),
                            .ctrl = modifiers.testFlag(Qt::ControlModifier),
                            .alt = modifiers.testFlag(Qt::AltModifier)};
    const FormKeyOutcome outcome = MainFormRules::key(key, held, focusedControl(), BitBtn2->isVisible());
    switch (outcome.kind) {
    case FormKeyOutcome::Kind::Press:
        static_cast<QAbstractButton *>(widgetFor(outcome.control))->click();
        return true;
    case FormKeyOutcome::Kind::Focus:
        widgetFor(outcome.control)->setFocus(held.shift ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    case FormKeyOutcome::Kind::Nothing:
        break;
    }
    return false;
}

Control TForm1::focusedControl() const
{
    for (const Control control : MainFormRules::TabOrder) {
        if (widgetFor(control) == focusWidget())
            return control;
    }
    return Control::MaskEdit1;
}

QWidget *TForm1::widgetFor(Control control) const
{
    switch (control) {
    case Control::Label1: return Label1;
    case Control::Label2: return Label2;
    case Control::Label4: return Label4;
    case Control::MaskEdit1: return MaskEdit1;
    case Control::BitBtn1: return BitBtn1;
    case Control::BitBtn2: return BitBtn2;
    case Control::BitBtn3: return BitBtn3;
    }
    return nullptr;
}

void TForm1::setCaption(Control control, const std::string &caption)
{
    // The game's messages in the player's language, where there is a translation.
    const QString text = QString::fromStdString(localized(caption));
    QWidget *widget = widgetFor(control);
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        label->setText(text);
        if (label == Label4)
            Label4->setAccessibleName(Label3->text() + QLatin1Char(' ') + text);
        if (!label->isHidden())
            label->adjustSize();
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        button->setText(text);
    }
}

void TForm1::setControlVisible(Control control, bool visible)
{
    QWidget *widget = widgetFor(control);
    auto *label = qobject_cast<QLabel *>(widget);
    if (label && visible && label->isHidden())
        label->adjustSize();  // its caption may have changed while hidden
    widget->setVisible(visible);
}

std::string TForm1::fieldText() const
{
    return MaskEdit1->maskedText().toStdString();
}

void TForm1::setFieldText(const std::string &text)
{
    MaskEdit1->setMaskedText(QString::fromStdString(text));
}

void TForm1::focusField()
{
    MaskEdit1->setFocus(Qt::OtherFocusReason);
}
