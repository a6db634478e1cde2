#pragma once
// Controls of the configuration pages bound to a value of the dialog's model.
#include <QString>

class QCheckBox;
class QWidget;

namespace zolvi {

// A check box showing `value` and writing every change back into it.
QCheckBox *boundCheckBox(const char *objectName, const char *caption, bool &value, QWidget *parent = nullptr);

} // namespace zolvi
