/*
 * Shows an error through a replaceable presenter, falling back to a modal Qt message box while
 * none is set.
 */
#include "ErrorBox.h"

#include <QMessageBox>

namespace {
ErrorPresenter &presenter()
{
    static ErrorPresenter current;
    return current;
}

void showMessageBox(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    // Otherwise Qt guesses the format and could render markup found in the message.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
}  // namespace

void ShowErrorBox(const QString &title, const QString &text)
{
    if (presenter())
        presenter()(title, text);
    else
        showMessageBox(title, text);
}

ErrorPresenter setErrorPresenter(ErrorPresenter replacement)
{
    return std::exchange(presenter(), std::move(replacement));
}
