/*
 * Two helpers for configuration pages: boundCheckBox ties a check box to a bool the caller keeps,
 * and WrapButton lays a word-wrapping label over a push button and reports a height that follows
 * its width.
 */
#include "app/config/dialog/KonfigControls.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

namespace zolvi {

QCheckBox *boundCheckBox(const char *objectName, const char *caption, bool &value, QWidget *parent)
{
    auto *box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setChecked(value);
    // value is captured by reference, so it must outlive the box; the box is the context object,
    // so the connection ends with it.
    QObject::connect(box, &QCheckBox::toggled, box, [&value](bool on) { value = on; });
    return box;
}

namespace {

constexpr int WrapMargin = 8;

} // namespace

WrapButton::WrapButton(const QString &caption, QWidget *parent) : QPushButton(parent), m_label(new QLabel(caption, this))
{
    m_label->setWordWrap(true);
    // Clicks pass through the label to the button underneath.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(WrapMargin, WrapMargin / 2, WrapMargin, WrapMargin / 2);
    layout->addWidget(m_label);
    setAccessibleName(caption);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString WrapButton::caption() const
{
    return m_label->text();
}

int WrapButton::heightForWidth(int width) const
{
    // The label wraps in the width less both side margins: width 200 gives the label 184, plus 8
    // for the top and bottom margins of 4.
    return m_label->heightForWidth(width - 2 * WrapMargin) + WrapMargin;
}

QSize WrapButton::sizeHint() const
{
    // A short caption fits on one line; a longer one is capped at 360 and wraps.
    const int width = qMin(m_label->sizeHint().width() + 2 * WrapMargin, 360);
    return QSize(width, heightForWidth(width));
}

QSize WrapButton::minimumSizeHint() const
{
    return QSize(120, heightForWidth(120));
}

} // namespace zolvi
