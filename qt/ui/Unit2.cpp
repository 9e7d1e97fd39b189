#include "Unit2.h"

#include "Application.h"
#include "FormBuilder.h"
#include "FormRules.h"
#include "JpegDecoder.h"
#include "ShellOpen.h"
#include "Texts.h"

#include <QFile>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>

TForm2 *Form2 = nullptr;

TForm2::TForm2()
{
    installAccessibility();  // before the controls exist: they are described from their creation on
    buildForm(this, Forms::Form2);
    Label1 = designedControl<QLabel>(this, "Label1");
    Label2 = designedControl<QLabel>(this, "Label2");
    Label3 = designedControl<QLabel>(this, "Label3");
    Label4 = designedControl<QLabel>(this, "Label4");
    Label5 = designedControl<QLabel>(this, "Label5");
    Label6 = designedControl<QLabel>(this, "Label6");
    Label7 = designedControl<QLabel>(this, "Label7");
    Image1 = designedControl<QLabel>(this, "Image1");
    setDesignedFrame(QPoint(Forms::Form2.left, Forms::Form2.top), Qt::WindowCloseButtonHint,
                     designColour(Forms::Form2.colour));
    // Ending the program is the main window's business.
    setAttribute(Qt::WA_QuitOnClose, false);

    // For screen readers the link labels are links, and the portrait is named.
    Image1->setAccessibleName(QString::fromStdString(localized(Forms::PortraitName)));

    // Presses on the controls stay with them; only the bare background closes.
    for (QWidget *control : findChildren<QWidget *>())
        control->installEventFilter(this);
}

void TForm2::setVisible(bool visible)
{
    if (visible)
        prepareToShow();
    Form::setVisible(visible);
}

// The window starts hidden and may never be opened: its labels are measured
// and its portrait decoded only when it is about to show for the first time.
void TForm2::prepareToShow()
{
    if (prepared_)
        return;
    prepared_ = true;
    for (QLabel *label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7})
        label->adjustSize();
    QFile portrait(QStringLiteral(":/portrait.jpg"));
    if (portrait.open(QIODevice::ReadOnly)) {
        const QImage picture = decodeJpeg(portrait.readAll());
        if (!picture.isNull()) {
            Image1->setPixmap(QPixmap::fromImage(picture));
            Image1->resize(picture.size());  // shown at its natural size
        }
    }
}

QString TForm2::mailAddress()
{
    return QString::fromStdString(Forms::linkAddress(Forms::Form2.control("Label2")));
}

QString TForm2::homePageAddress()
{
    return QString::fromStdString(Forms::linkAddress(Forms::Form2.control("Label3")));
}

void TForm2::openLink(const QLabel *link)
{
    if (link == Label2)
        Application::callHandler([this] { Label2Click(); });
    else if (link == Label3)
        Application::callHandler([this] { Label3Click(); });
}

QString TForm2::linkAddress(const QLabel *link) const
{
    return link == Label2 ? mailAddress() : link == Label3 ? homePageAddress() : QString();
}

void TForm2::Label2Click()
{
    ShellOpen(mailAddress());
}

void TForm2::Label3Click()
{
    ShellOpen(homePageAddress());
}

void TForm2::FormMouseDown()
{
    if (AboutFormRules::closesOnPress(false))  // the controls keep their presses (eventFilter)
        close();
}

void TForm2::FormKeyDown(int key)
{
    const FormKey formKey = key == Qt::Key_Escape                           ? FormKey::Escape
                            : key == Qt::Key_Return || key == Qt::Key_Enter ? FormKey::Enter
                            : key == Qt::Key_Tab                            ? FormKey::Tab
                                                                            : FormKey::Other;
    if (AboutFormRules::closesOnKey(formKey))
        close();
}

void TForm2::mousePressEvent(QMouseEvent *event)
{
    Application::callHandler([this] { FormMouseDown(); });
    event->accept();
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    Application::callHandler([this, key] { FormKeyDown(key); });
    event->accept();
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseButtonRelease: {
        const auto *release = static_cast<QMouseEvent *>(event);
        auto *control = static_cast<QWidget *>(watched);
        const bool click = release->button() == Qt::LeftButton
                           && control->rect().contains(release->position().toPoint());
        if (click)
            openLink(qobject_cast<QLabel *>(control));  // does nothing for other controls
        return true;
    }
    default:
        return Form::eventFilter(watched, event);
    }
}
