#include "ShellOpen.h"

#include "AuthorAddress.h"

#include <QDesktopServices>
#include <QUrl>

void ShellOpen(const QString &address)
{
    if (isOpenableAddress(address.toStdString()))
        QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}
