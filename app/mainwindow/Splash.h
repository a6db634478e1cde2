#pragma once
// The splash window: borderless, on top, centred, 301 by 201 pixels on black, with the program's
// picture and the version at its foot. The creation sequence frees it.
#include <QWidget>

namespace zolvi {

class TfrmSplash : public QWidget
{
    Q_OBJECT
public:
    TfrmSplash();
};

// The global reference to the splash window (nullptr when there is none).
TfrmSplash *&frmSplash();

// Creates the splash window, shows it and paints it at once.
void showSplash();

} // namespace zolvi
