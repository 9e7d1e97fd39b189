// Hands an address to the desktop's default handler. Only "mailto:" and
// "http://" / "https://" addresses are ever handed on; nothing is reported.
#pragma once

#include <QString>

// Asks the desktop to open the address; addresses that isOpenableAddress
// (AuthorAddress.h) refuses are dropped.
void ShellOpen(const QString &address);
