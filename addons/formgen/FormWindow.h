#pragma once
// Tform_Form1, the generator window "Ekspert formularzy": form properties, the element editor,
// the code, the preview and the schemas on five tabs; "&Wstaw" ends it with the form's HTML.
#include "addons/formgen/FormBrowser.h"
#include "addons/formgen/FormModel.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QsciScintilla;

namespace zolvi::tessan {

class ElementEditor;
class FormHost;
class FormPrompts;

class Tform_Form1 : public QDialog
{
public:
    Tform_Form1(QWidget *owner, FormPrompts &prompts, FormBrowserFactory browserFactory);
    ~Tform_Form1() override;

    bool OK = false;           // true only after "&Wstaw"
    QString Html;              // the generated form, set by "&Wstaw"
    FormHost *Host = nullptr;  // the window's automation object, set before it is shown

    // The first tab's controls as properties, and back (setting switches no check box on).
    FormProperties properties() const;
    void setProperties(const FormProperties &form);
    ElementEditor &editor() const { return *m_editor; }
    QString generate() const; // GenerateFormHtml over the controls and the elements

    void insert();         // "&Wstaw"
    void pageChanged(int index);
    void showCode();       // entering "Kod [F4]"
    void preview();        // entering "Podgląd [F5]"
    void listSchemas();    // entering "Schematy [F6]"
    void saveSchema();     // "Zapisz aktualny formularz"
    void loadSchema();     // a click on a schema name
    void deleteSchema();   // "Usuń schemat"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override; // key preview

private:
    QWidget *buildPropertiesTab();
    QWidget *buildSchemaTab();
    void guarded(const std::function<void()> &action);
    QString schemaFolder() const;

    FormPrompts &m_prompts;
    FormBrowserFactory m_browserFactory;
    std::unique_ptr<FormBrowser> m_browser;
    QTabWidget *m_tabs = nullptr;
    ElementEditor *m_editor = nullptr;
    QsciScintilla *m_code = nullptr;
    QWidget *m_viewPage = nullptr;
    QListWidget *m_themes = nullptr;
    QLineEdit *m_address = nullptr, *m_resetText = nullptr, *m_submitText = nullptr;
    QRadioButton *m_post = nullptr, *m_get = nullptr;
    QCheckBox *m_targetOn = nullptr, *m_plainText = nullptr, *m_resetIsAlign = nullptr, *m_submitIsAlign = nullptr;
    QComboBox *m_target = nullptr, *m_resetAlign = nullptr, *m_submitAlign = nullptr;
};

} // namespace zolvi::tessan
