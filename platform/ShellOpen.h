// Hands an address to the desktop's default handler. Only "mailto:" and
// "http://" / "https://" addresses are ever handed on; nothing is reported.
#pragma once

#include <QString>

class QUrl;

// Whether an address is of a kind the program may hand to the desktop:
// a lower-case "mailto:", "http://" or "https://" address without blanks,
// control characters or (for mail) header fields.
bool isOpenableAddress(const QString &address);

// Asks the desktop to open the address; refused addresses are dropped.
void ShellOpen(const QString &address);
