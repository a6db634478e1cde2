// The program object over the main window: its controls are found by objectName when a member
// needs them, so a control that is not built is skipped.
#include "app/program/Program.h"

#include "app/mainwindow/Actions.h"
#include "app/mainwindow/MainForm.h"
#include "app/documents/TextFile.h"
#include "platform/files/PathLayer.h"
#include "script/Interpreter.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextBrowser>

namespace zolvi {

namespace {

// Removes every '&', so a tab caption such as "&Files" compares equal to the page name "Files".
QString withoutMnemonic(QString caption)
{
    return caption.remove(u'&');
}

// A memo given again the text it was last given, unchanged since, only goes back to its start as
// a new text would: the hint panel gets the same text on every key typed inside one tag.
void setMemoText(QPlainTextEdit *memo, const QString &text)
{
    // Both keys are dynamic properties of the memo's document. Each given text records its
    // revision, so any edit made since (by the user or by code) changes the revision and forces a
    // full reset.
    static const char textKey[] = "zolviGivenText";
    static const char revisionKey[] = "zolviGivenRevision";
    QTextDocument *doc = memo->document();
    const QVariant given = doc->property(textKey);
    if (given.isValid() && given.toString() == text && doc->property(revisionKey).toInt() == doc->revision()) {
        // The cursor moves only when it is not already at the start with no selection. A repeated
        // text keeps its document and undo history and is only scrolled back to the top-left.
        if (memo->textCursor().position() != 0 || memo->textCursor().hasSelection())
            memo->moveCursor(QTextCursor::Start);
        memo->horizontalScrollBar()->setValue(0);
        memo->verticalScrollBar()->setValue(0);
        return;
    }
    // The revision is read after setPlainText, so the next call sees the same text as unchanged
    // only if nothing has edited the document since.
    memo->setPlainText(text);
    doc->setProperty(textKey, text);
    doc->setProperty(revisionKey, doc->revision());
}

// Looks each control up by objectName on every call rather than keeping pointers, so controls
// built later or missing are handled at call time. It holds the form by reference, so the form
// must outlive it.
class MainWindowProgramHost : public ProgramHost
{
public:
    explicit MainWindowProgramHost(TMainForm1 &form) : m_form(form) {}

    QString programDir() const override { return m_form.ProgramDir; }
    // The native window id is narrowed to 32 bits.
    qint32 applicationHandle() const override { return qint32(m_form.winId()); }
    Interpreter *interpreter() override { return m_form.ScriptCtrl.get(); }

    QStringList actionNames() const override
    {
        QStringList names;
        // With no action list the loop never runs and the list is empty.
        for (int i = 0; m_form.alAkcje && i < m_form.alAkcje->count(); ++i)
            names << m_form.alAkcje->at(i)->objectName();
        return names;
    }

    void executeAction(int index) override
    {
        if (m_form.alAkcje)
            m_form.alAkcje->execute(index);
    }

    // Takes column 0 of each row under the view's root index. A missing view or a view without a
    // model gives an empty list.
    QStringList listItems(const QString &list) const override
    {
        QStringList items;
        if (auto *view = control<QAbstractItemView>(list); view && view->model()) {
            const QAbstractItemModel *model = view->model();
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
                items << model->index(row, 0, view->rootIndex()).data().toString();
        }
        return items;
    }

    // The first type that matches the named control answers. A control of any other type reads as
    // empty.
    QString controlText(const QString &name) const override
    {
        if (auto *combo = control<QComboBox>(name))
            return combo->currentText();
        if (auto *edit = control<QLineEdit>(name))
            return edit->text();
        if (auto *memo = control<QPlainTextEdit>(name))
            return memo->toPlainText();
        if (auto *text = control<QTextEdit>(name))
            return text->toPlainText();
        return {};
    }

    // Combo boxes are not written. A plain-text memo goes through setMemoText, so a repeated text
    // only scrolls it back to the top.
    void setControlText(const QString &name, const QString &text) override
    {
        if (auto *memo = control<QPlainTextEdit>(name))
            setMemoText(memo, text);
        else if (auto *edit = control<QTextEdit>(name))
            edit->setPlainText(text);
        else if (auto *line = control<QLineEdit>(name))
            line->setText(text);
    }

    void setControlHtml(const QString &name, const QString &html) override
    {
        if (auto *view = control<QTextEdit>(name))
            view->setHtml(html);
    }

    void loadControlFile(const QString &name, const QString &path) override
    {
        auto *view = control<QTextEdit>(name);
        if (!view)
            return;
        // For a QTextBrowser the search paths are replaced by the file's own folder, so relative
        // images and links in the loaded HTML resolve against it.
        const QString text = readTextCp1250(path);
        if (auto *browser = qobject_cast<QTextBrowser *>(view))
            browser->setSearchPaths({QFileInfo(nativePath(path)).absolutePath()});
        view->setHtml(text);
    }

    void navigateBrowser(const QString &url) override { m_form.previewInBrowser(url); }

    // A tab matches by objectName or by its caption without '&'; a stacked page matches by
    // objectName only. The main tabs go through showMainPage instead of setCurrentIndex. No match
    // changes nothing.
    void showPage(const QString &container, const QString &page) override
    {
        if (auto *tabs = control<QTabWidget>(container)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->widget(i)->objectName() == page || withoutMnemonic(tabs->tabText(i)) == page) {
                    if (tabs == m_form.MainTabs)
                        m_form.showMainPage(tabs->widget(i));
                    else
                        tabs->setCurrentIndex(i);
                    return;
                }
            }
        } else if (auto *stack = control<QStackedWidget>(container)) {
            for (int i = 0; i < stack->count(); ++i) {
                if (stack->widget(i)->objectName() == page) {
                    stack->setCurrentIndex(i);
                    return;
                }
            }
        }
    }

    void focusControl(const QString &name) override
    {
        if (auto *w = control<QWidget>(name))
            w->setFocus();
    }

    void focusCurrentDocument() override
    {
        if (m_form.Current)
            m_form.Current->SetFocus();
    }

    void bringToFront() override
    {
        // Prefers the active modal dialog, then the active window, then the main form. A hidden or
        // disabled choice is left where it is.
        QWidget *window = QApplication::activeModalWidget();
        if (!window)
            window = QApplication::activeWindow();
        if (!window)
            window = &m_form;
        if (window->isVisible() && window->isEnabled()) {
            window->raise();
            window->activateWindow();
        }
    }

private:
    // The form itself can be named. Otherwise findChild searches all descendants and returns the
    // first one of type T. A form that is not a T gives null.
    template <class T> T *control(const QString &name) const
    {
        if (m_form.objectName() == name)
            return qobject_cast<T *>(&m_form);
        return m_form.findChild<T *>(name);
    }

    TMainForm1 &m_form;
};

} // namespace

// m_ownHost is declared before m_host, so it is built first and m_host can bind to it.
TProgram::TProgram(TMainForm1 &form) : m_ownHost(std::make_unique<MainWindowProgramHost>(form)), m_host(*m_ownHost) {}

} // namespace zolvi
