#pragma once
// The element editor (second tab of the generator window): add buttons, the element list and one
// property page per kind, whose controls write straight into the selected element.
#include "addons/formgen/FormModel.h"

#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QListWidget;
class QStackedWidget;

namespace zolvi::tessan {

class FormHost;
class FormPrompts;

class ElementEditor : public QWidget
{
public:
    // `host` answers the window's automation object at the moment it is needed.
    ElementEditor(FormPrompts &prompts, std::function<FormHost *()> host, QWidget *parent = nullptr);
    ~ElementEditor() override;

    FormElementList &elements() { return m_elements; }
    const FormElementList &elements() const { return m_elements; }
    // Fills the element list from the elements (after a schema load); no item is selected.
    void rebuildList();
    TCForm *selectedElement() const;
    QListWidget *list() const { return m_list; }

    void addElement(int kind);
    void deleteSelected();   // "Usuń element"
    void showSelectedPage(); // click or key release in the element list
    void addOption();        // "Dodaj"
    void deleteOption();     // "Usuń"
    void changeOption();     // "Zmień"
    void choosePicture();    // "..." on the image page

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Bound
    {
        QWidget *control;
        int kind;
        QString key;
    };
    QWidget *buildPage(int kind);
    void bind(QWidget *control, int kind);
    void writeBack(const Bound &b);
    void showPage(const QString &name);
    int selectedRow() const;
    void guarded(const std::function<void()> &action);

    FormPrompts &m_prompts;
    std::function<FormHost *()> m_host;
    FormElementList m_elements;
    QListWidget *m_list = nullptr;
    QStackedWidget *m_pages = nullptr;
    QListWidget *m_options = nullptr;
    std::vector<Bound> m_bound;
};

// The picture of an element kind's icon number (0..9) at the given size.
QIcon ElementPicture(int icon, int size);

// The accessible name of a field that a check box captions: the caption and what the field holds,
// so that the two controls do not share one name.
void NameCaptionedField(QWidget *field, const QCheckBox *check);

} // namespace zolvi::tessan
