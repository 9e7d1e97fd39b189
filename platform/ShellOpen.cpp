/*
 * Checks an address as raw text first, then as a strictly parsed URL, and passes only accepted
 * ones to the desktop.
 */
#include "ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

#include <algorithm>

bool isOpenableAddress(const QString &address)
{
    // Space is 0x20 and DEL is 0x7F, so only printable ASCII gets through; an empty string passes
    // here but fails isValid() below.
    const bool plain = std::all_of(address.begin(), address.end(), [](QChar c) {
        return c.unicode() > 0x20 && c.unicode() < 0x7F;
    });
    if (!plain)
        return false;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    if (address.startsWith(QLatin1String("mailto:"))) {
        const QString mailbox = url.path();
        // A mailbox such as a@b passes, while a@b?subject=x has a query and is refused.
        return !url.hasQuery() && !url.hasFragment() && mailbox.count(QLatin1Char('@')) == 1
               && !mailbox.startsWith(QLatin1Char('@')) && !mailbox.endsWith(QLatin1Char('@'));
    }
    if (address.startsWith(QLatin1String("http://")) || address.startsWith(QLatin1String("https://")))
        return !url.host().isEmpty() && url.userInfo().isEmpty();
    return false;
}

void ShellOpen(const QString &address)
{
    if (isOpenableAddress(address))
        QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}
