#include "Accessibility.h"

#include "FormWindow.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QString>

namespace {
// A link label: a link named by its caption, described by its address, with
// the press action opening it as a click does.
class LinkLabel : public QAccessibleWidget {
public:
    LinkLabel(QLabel *label, FormWindow *window, const Forms::Control &control)
        : QAccessibleWidget(label, QAccessible::Link), window_(window), control_(control)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name: return static_cast<const QLabel *>(widget())->text().trimmed();
        case QAccessible::Description: return QString::fromStdString(Forms::linkAddress(control_));
        default: return QAccessibleWidget::text(kind);
        }
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            window_->activate(control_);
    }

private:
    FormWindow *window_;
    const Forms::Control &control_;
};

// A notification: screen readers speak it when it shows.
class Notification : public QAccessibleWidget {
public:
    explicit Notification(QLabel *label) : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *programAccessibility(const QString &className, QObject *object)
{
    // The program's windows are windows (frames), named by their title.
    if (auto *window = qobject_cast<FormWindow *>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    // Labels are told apart by their names in their window, which they carry
    // from their creation on: the toolkit asks for their interface as soon as
    // their text is first set.
    auto *label = qobject_cast<QLabel *>(object);
    if (!label || !className.endsWith(QLatin1String("Label")))
        return nullptr;
    auto *window = qobject_cast<FormWindow *>(label->parentWidget());
    if (!window)
        return nullptr;
    if (label->objectName() == QLatin1String("Announcer"))
        return new Notification(label);
    for (const Forms::Control &control : window->form().controls) {
        if (label->objectName() == QLatin1String(control.name) && control.link != Forms::Link::None)
            return new LinkLabel(label, window, control);
    }
    return nullptr;
}
}  // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(programAccessibility);
        return true;
    }();
    (void)installed;
}
