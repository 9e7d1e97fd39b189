#include "Accessibility.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QString>

namespace {
// The green number: static text whose name is the number only while it shows,
// so that a screen reader cannot read the hidden number.
class HiddenNumber : public QAccessibleWidget {
public:
    explicit HiddenNumber(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        const auto *label = static_cast<const QLabel *>(widget());
        if (kind == QAccessible::Name && label->isVisible())
            return label->text();
        return {};
    }
};

// A link label: a link named by its caption, described by its address, with
// the press action opening it as a click does.
class LinkLabel : public QAccessibleWidget {
public:
    LinkLabel(QLabel *label, LinkOpener *opener) : QAccessibleWidget(label, QAccessible::Link), opener_(opener) {}

    QString text(QAccessible::Text kind) const override
    {
        const auto *label = static_cast<const QLabel *>(widget());
        switch (kind) {
        case QAccessible::Name: return label->text().trimmed();
        case QAccessible::Description: return opener_->linkAddress(label);
        default: return QAccessibleWidget::text(kind);
        }
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            opener_->openLink(static_cast<const QLabel *>(widget()));
    }

private:
    LinkOpener *opener_;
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
    // The program's forms are windows (frames), named by their title.
    if (auto *form = qobject_cast<QWidget *>(object); form && form->isWindow() && object->inherits("Form"))
        return new QAccessibleWidget(form, QAccessible::Window);
    // Labels are told apart by their names in their window, which they carry
    // from their creation on: the toolkit asks for their interface as soon as
    // their text is first set.
    auto *label = qobject_cast<QLabel *>(object);
    if (className != QLatin1String("QLabel") || !label)
        return nullptr;
    const QString name = label->objectName();
    QWidget *window = label->window();
    if (name == QLatin1String("Label1") && window->inherits("TForm1"))
        return new HiddenNumber(label);
    if (name == QLatin1String("Announcer") && window->inherits("TForm1"))
        return new Notification(label);
    if ((name == QLatin1String("Label2") || name == QLatin1String("Label3")) && window->inherits("TForm2"))
        if (auto *opener = dynamic_cast<LinkOpener *>(window))
            return new LinkLabel(label, opener);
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
