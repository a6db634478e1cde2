#pragma once
// The page "Znaczniki HTML": schemes, tags, parameters, values and the two descriptions of a tag,
// each list with its "+" and "-" buttons. A thin view over TagSchemeEditor; every change is written
// at once.
#include "app/config/editors/TagSchemeEditor.h"

#include <QWidget>

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QToolButton;

namespace zolvi {

class TagSchemePage : public QWidget
{
    Q_OBJECT
public:
    explicit TagSchemePage(QString schemesFolder, SchemePrompts prompts = SchemePrompts::userDialogs(),
                           QWidget *parent = nullptr);

    TagSchemeEditor &editor() { return m_editor; }

private:
    // Runs a command of the model (which may show a modal prompt), then shows the model again.
    void run(const std::function<void()> &command);
    // Shows the model's lists, and its descriptions when `memos`.
    void refresh(bool memos);

    TagSchemeEditor m_editor;
    QComboBox *m_schemes = nullptr;
    QListWidget *m_tags = nullptr;
    QListWidget *m_params = nullptr;
    QListWidget *m_values = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QPlainTextEdit *m_html = nullptr;
};

} // namespace zolvi
