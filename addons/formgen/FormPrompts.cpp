#include "addons/formgen/FormPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace zolvi::tessan {

namespace {

class QtPrompts : public FormPrompts
{
public:
    bool inputQuery(QWidget *parent, const QString &caption, const QString &prompt, QString &value) override
    {
        QInputDialog box(parent);
        box.setWindowTitle(caption);
        box.setLabelText(prompt);
        box.setTextValue(value);
        box.setOkButtonText(QStringLiteral("OK"));
        box.setCancelButtonText(QStringLiteral("Anuluj"));
        if (box.exec() != QDialog::Accepted)
            return false;
        value = box.textValue();
        return true;
    }
    void showError(QWidget *parent, const QString &text) override
    {
        show(parent, QApplication::applicationDisplayName(), text, QMessageBox::Critical);
    }
    void information(QWidget *parent, const QString &caption, const QString &text) override
    {
        show(parent, caption, text, QMessageBox::Information);
    }

private:
    static void show(QWidget *parent, const QString &caption, const QString &text, QMessageBox::Icon icon)
    {
        QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        box.exec();
    }
};

} // namespace

std::unique_ptr<FormPrompts> makeQtPrompts()
{
    return std::make_unique<QtPrompts>();
}

} // namespace zolvi::tessan
