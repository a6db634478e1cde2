// Drives modal dialogs from a timer: the action runs on the first modal widget that shows.
#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QString>
#include <QWidget>
#include <functional>

#include "support/QStringPrinter.h"

namespace testing_dialogs {

QApplication &app();
// Runs `act` on the next modal dialog (polling from a timer), then returns.
void whenModalShows(std::function<void(QWidget *dialog)> act);
// The button of the dialog whose text is `text` (without "&"), or nullptr.
QAbstractButton *button(QWidget *dialog, const QString &text);
void click(QWidget *dialog, const QString &text);
// A whole key press (press, then release) sent to `target`.
void keyUp(QWidget *target, int key);

} // namespace testing_dialogs
