#pragma once
// A main window for the program object's tests: named lists and texts as plain data, pages and
// focus as the last choice, and every call recorded in order.
#include "app/program/Program.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

namespace zolvi {
class Interpreter;
}

namespace zolvi::test {

class FakeProgramHost : public ProgramHost
{
public:
    FakeProgramHost();
    ~FakeProgramHost() override;

    QString dir = QStringLiteral("/opt/Zolvi/");
    qint32 handle = 777;
    std::unique_ptr<Interpreter> script;      // the window's interpreter
    QString output;                           // what its scripts wrote
    QStringList actions{QStringLiteral("Plik_Nowy"), QStringLiteral("Plik_Zapisz"), QStringLiteral("PLIK_ZAPISZ")};
    QHash<QString, QStringList> lists;        // by control name
    QHash<QString, QString> texts;            // by control name (plain text or HTML)
    QHash<QString, QString> pages;            // container -> shown page
    QStringList calls;                        // "op:arg:arg" in order

    QString programDir() const override { return dir; }
    qint32 applicationHandle() const override { return handle; }
    Interpreter *interpreter() override { return script.get(); }
    QStringList actionNames() const override { return actions; }
    void executeAction(int index) override { calls << QStringLiteral("action:%1").arg(index); }
    QStringList listItems(const QString &list) const override { return lists.value(list); }
    QString controlText(const QString &control) const override { return texts.value(control); }
    void setControlText(const QString &control, const QString &text) override;
    void setControlHtml(const QString &control, const QString &html) override;
    void loadControlFile(const QString &control, const QString &path) override;
    void navigateBrowser(const QString &url) override { calls << QStringLiteral("navigate:") + url; }
    void showPage(const QString &container, const QString &page) override;
    void focusControl(const QString &control) override { calls << QStringLiteral("focus:") + control; }
    void focusCurrentDocument() override { calls << QStringLiteral("focusCurrent"); }
    void bringToFront() override { calls << QStringLiteral("front"); }
};

// The test program's application object (created once).
void ensureApplication();

} // namespace zolvi::test

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
