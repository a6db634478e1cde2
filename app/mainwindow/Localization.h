#pragma once
// The application's name and language: windows and message boxes without a caption of their own read
// "Zolvi", and Qt's own dialogs and buttons speak Polish.
#include <QString>

class QCoreApplication;

namespace zolvi {

// Names the application "Zolvi" and installs Qt's Polish translations (from Qt's translations folder).
// Answers false when the translations are not installed; the program then runs with Qt's English.
bool SetUpApplicationLanguage(QCoreApplication &app);

} // namespace zolvi
