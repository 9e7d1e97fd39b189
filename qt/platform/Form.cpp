#include "Form.h"

#include "Application.h"

#include <QCloseEvent>
#include <QPalette>

Form::Form(QWidget *parent) : QWidget(parent) {}

QPalette Form::designedPalette(const QColor &windowColor)
{
    // The designed colours hold under any desktop palette, dark or
    // high-contrast ones too, whether set by the desktop's theme plug-in or by
    // the program: the window's colour is fixed, so its texts, field and
    // buttons keep light ones: black text, a white field, light grey buttons.
    QPalette palette(QColor(239, 239, 239), windowColor);
    palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    palette.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    // Every role of every group is stated, so no role falls through to the
    // desktop's palette.
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            if (r != QPalette::NoRole)
                palette.setBrush(g, r, palette.brush(g, r));
        }
    }
    return palette;
}

void Form::setDesignedFrame(const QPoint &framePosition, Qt::WindowFlags titleBarButtons,
                            const QColor &color)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | titleBarButtons);
    setFixedSize(size());
    move(framePosition);  // places the outer frame
    setPalette(designedPalette(color));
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
