#include "platform/desktop/AltLetters.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace zolvi {

namespace {

class AltLetterFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        // AltGr (Polish letters) comes with Ctrl or as a group switch, never as Alt alone.
        const Qt::KeyboardModifiers mods = key->modifiers();
        const bool altOnly = (mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::MetaModifier))
                             && !(mods & Qt::GroupSwitchModifier);
        return altOnly && !key->text().isEmpty() && key->text().at(0).isPrint();
    }
};

} // namespace

void KeepAltLettersOutOfFields(QWidget *window)
{
    const QString name = QStringLiteral("altLetterFilter");
    QObject *filter = window->findChild<QObject *>(name, Qt::FindDirectChildrenOnly);
    if (!filter) {
        filter = new AltLetterFilter(window);
        filter->setObjectName(name);
    }
    // The text editors among the scroll areas: the plain and rich text fields and the source editors.
    const auto isTextField = [](const QWidget *w) {
        return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
               || qobject_cast<const QTextEdit *>(w) || w->inherits("QsciScintillaBase");
    };
    for (QWidget *field : window->findChildren<QWidget *>())
        if (isTextField(field))
            field->installEventFilter(filter);
}

} // namespace zolvi
