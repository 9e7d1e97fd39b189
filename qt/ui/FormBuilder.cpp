/*
 * Turns a form's description into child widgets of a given Qt widget. buildForm sets the window's
 * own name, title, font and size, then has makeControl pick a widget class by each control's kind
 * and puts place, font, colour and visibility on the result. The form owns the widgets as their
 * parent, and the names given by named() are what designedControl searches for later.
 */
#include "FormBuilder.h"

#include "MaskEdit.h"
#include "Pictures.h"
#include "Texts.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

// Red is the lowest byte: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF, so QColor(0, 128,
// 255).
QColor designColour(Forms::Colour colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

namespace {
// The control's name is set before its text: accessibility tells the labels
// apart by their names as soon as a text is first set.
template <typename T>
T *named(T *control, const Forms::Control &design)
{
    control->setObjectName(QLatin1String(design.name));
    return control;
}

QWidget *makeControl(QWidget *form, const Forms::Control &control)
{
    const QString caption = QString::fromStdString(Forms::caption(control));
    switch (control.kind) {
    case Forms::Kind::Label:
    case Forms::Kind::Picture: {
        auto *label = named(new QLabel(form), control);
        // Stops Qt from guessing at rich text, so a caption with angle brackets shows as written.
        label->setTextFormat(Qt::PlainText);
        label->setText(caption);
        if (control.link != Forms::Link::None)
            label->setCursor(Qt::PointingHandCursor);
        return label;
    }
    case Forms::Kind::Field: {
        auto *field = named(new MaskEdit(form), control);
        field->setMaskedText(caption);
        return field;
    }
    case Forms::Kind::Button: {
        auto *button = named(new QPushButton(caption, form), control);
        // The glyphs are ready pixels; an icon from a PNG would load the
        // image decoders (and every image-format plug-in) at start-up.
        if (control.glyph != Forms::Glyph::None)
            button->setIcon(QIcon(QPixmap::fromImage(control.glyph == Forms::Glyph::Ok ? okGlyph() : exitGlyph())));
        button->setIconSize(QSize(18, 18));
        button->setAutoDefault(false);
        return button;
    }
    case Forms::Kind::Box:
    case Forms::Kind::Frame: {
        auto *bevel = named(new QFrame(form), control);
        bevel->setFrameShape(QFrame::Box);
        bevel->setFrameShadow(QFrame::Sunken);
        return bevel;
    }
    }
    // buildForm uses the result unchecked, so a new kind needs its own case above.
    return nullptr;
}
}  // namespace

QFont designFont(const Forms::Font &font)
{
    QFont qtFont(QStringLiteral("Liberation Sans"), font.points());
    qtFont.setBold(font.bold);
    return qtFont;
}

void buildForm(QWidget *form, const Forms::Form &description)
{
    form->setObjectName(QLatin1String(description.name));
    form->setWindowTitle(QString::fromStdString(localized(description.caption)));
    form->setFont(designFont(description.font));
    form->resize(description.clientWidth, description.clientHeight);
    for (const Forms::Control &control : description.controls) {
        QWidget *widget = makeControl(form, control);
        widget->setGeometry(control.left, control.top, control.width, control.height);
        // A child inherits the form's font, so only a control whose height or weight differs gets
        // one of its own.
        if (control.font.height != description.font.height || control.font.bold != description.font.bold)
            widget->setFont(designFont(control.font));
        if (control.colour != Forms::WindowText) {
            // Starts from the widget's own palette, so that only the WindowText role, which labels
            // draw their text with, changes.
            QPalette palette = widget->palette();
            palette.setColor(QPalette::WindowText, designColour(control.colour));
            widget->setPalette(palette);
        }
        // While the form is hidden, true shows nothing yet; the widget appears together with the
        // form.
        widget->setVisible(control.visible);
    }
}
