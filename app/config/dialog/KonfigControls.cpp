#include "app/config/dialog/KonfigControls.h"

#include <QCheckBox>

namespace zolvi {

QCheckBox *boundCheckBox(const char *objectName, const char *caption, bool &value, QWidget *parent)
{
    auto *box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setChecked(value);
    QObject::connect(box, &QCheckBox::toggled, box, [&value](bool on) { value = on; });
    return box;
}

} // namespace zolvi
