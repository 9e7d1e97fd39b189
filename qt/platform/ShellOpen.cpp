/*
 * Parses the address strictly, without correcting mistakes, before the desktop opens it.
 */
#include "ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

void ShellOpen(const QString &address)
{
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}
