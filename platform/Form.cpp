#include "Form.h"

#include "Application.h"

#include <QCloseEvent>
#include <QStyle>

Form::Form(QWidget *parent) : QWidget(parent) {}

void Form::setDesignedFrame(const QPoint &framePosition, Qt::WindowFlags titleBarButtons,
                            const QColor &color)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | titleBarButtons);
    setFixedSize(size());
    move(framePosition);  // places the outer frame
    // The designed colours hold in any desktop palette, dark or high-contrast
    // ones too: the window's colour is fixed, so its texts, field and buttons
    // keep the style's own light colours rather than the desktop's.
    QPalette windowPalette = style()->standardPalette();
    windowPalette.setColor(QPalette::Window, color);
    setPalette(windowPalette);
    setAutoFillBackground(true);
}

void Form::runCreateEvent()
{
    Application::callHandler([this] { FormCreate(); });
}

void Form::runActivateEvent()
{
    Application::callHandler([this] { FormActivate(); });
}

void Form::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);  // accepts: a close is never refused, it hides the form
    if (Application *app = Application::instance())
        app->formClosed(this);
}
