// The application's error box: a modal message box with the error icon and
// one OK button, its text shown as plain text. Tests replace the presenter.
#pragma once

#include <QString>

#include <functional>

using ErrorPresenter = std::function<void(const QString &title, const QString &text)>;

void ShowErrorBox(const QString &title, const QString &text);

// Replaces how ShowErrorBox presents; an empty presenter restores the box.
// Returns the previous one.
ErrorPresenter setErrorPresenter(ErrorPresenter presenter);
