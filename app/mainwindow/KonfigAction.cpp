// Program_Konfiguruj: the configuration dialog over the main window.
#include "app/mainwindow/MainForm.h"

#include "app/config/dialog/KonfigForm.h"
#include "app/config/dialog/KonfigHost.h"
#include "app/mainwindow/Actions.h"
#include "app/mainwindow/ErrorHandler.h"
#include "platform/desktop/MessageService.h"

#include <QAction>
#include <QPointer>

namespace zolvi {

namespace {

// Gives the configuration dialog the main form's folder, settings, highlighters, icons and action
// names. m_form is a QPointer, so it reads null once the form is destroyed.
class MainFormKonfigHost : public KonfigHost
{
public:
    explicit MainFormKonfigHost(TMainForm1 &form) : m_form(&form) {}

    QString programDir() const override { return m_form->ProgramDir; }
    const MainSettings &settings() const override { return m_form->Settings; }
    THighlighters *highlighters() override { return m_form ? m_form->Highlighters : nullptr; }
    void highlightersChanged() override
    {
        if (m_form)
            m_form->recolourLexers();
    }
    QList<QIcon> menuIcons() const override { return m_form->MenuIcons; }
    QStringList actionNames() const override
    {
        QStringList names;
        for (int i = 0; i < m_form->alAkcje->count(); ++i)
            names.append(m_form->alAkcje->at(i)->objectName());
        return names;
    }
    void reloadConfiguration() override
    {
        // Runs the form's action whose object name is "Program_Wczytaj_Konfiguracje", found by
        // indexOf.
        if (m_form)
            m_form->alAkcje->execute(m_form->alAkcje->indexOf(QStringLiteral("Program_Wczytaj_Konfiguracje")));
    }

private:
    QPointer<TMainForm1> m_form;
};

} // namespace

void TMainForm1::Program_KonfigurujExecute()
{
    // The host lives on the stack for the dialog's whole modal run.
    MainFormKonfigHost host(*this);
    QPointer<TKonfigForm> form;
    // If the dialog's constructor throws, a message with the exception's text is shown and no
    // dialog opens.
    try {
        form = new TKonfigForm(host, this);
    } catch (const std::exception &e) {
        messageService().showMessage(QStringLiteral("/wyjątek:\"") + exceptionMessage(e) + QLatin1Char('"'));
        return;
    }
    // exec blocks until the dialog closes.
    form->exec();
    delete form; // null when the window went with its owner
}

} // namespace zolvi
