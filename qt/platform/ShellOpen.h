// Hands an address to the desktop's default handler (its mail program, its
// web browser); nothing is reported back. The program hands over only the
// addresses it has checked.
#pragma once

#include <QString>

void ShellOpen(const QString &address);
