#include "Form.h"

#include "Application.h"

#include <QCloseEvent>

Form::Form(QWidget *parent) : QWidget(parent) {}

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
