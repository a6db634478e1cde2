/*
 * Implements the recording fake of the program object's main window. Control texts and shown pages
 * are kept in hashes, each call appends an "op:arg" entry to calls, and text written by the
 * interpreter's scripts collects in output. ensureApplication makes one process-wide QApplication
 * on first need.
 */
#include "support/program/FakeProgramHost.h"

#include "script/Interpreter.h"

#include <QApplication>

namespace zolvi::test {

FakeProgramHost::FakeProgramHost() : script(std::make_unique<Interpreter>())
{
    // The lambda captures this, and the interpreter is owned by this host, so it never writes past
    // the host's life.
    script->onWrite = [this](const QString &text) { output += text; };
}

FakeProgramHost::~FakeProgramHost() = default;

void FakeProgramHost::setControlText(const QString &control, const QString &text)
{
    texts[control] = text;
    calls << QStringLiteral("text:") + control;
}

void FakeProgramHost::setControlHtml(const QString &control, const QString &html)
{
    // HTML goes into the same hash as plain text, so only the "html:" entry in calls tells the two
    // apart.
    texts[control] = html;
    calls << QStringLiteral("html:") + control;
}

void FakeProgramHost::loadControlFile(const QString &control, const QString &path)
{
    // Nothing is read and texts is left as it was; only the request is recorded.
    calls << QStringLiteral("file:") + control + u':' + path;
}

void FakeProgramHost::showPage(const QString &container, const QString &page)
{
    pages[container] = page;
    calls << QStringLiteral("page:") + container + u':' + page;
}

void ensureApplication()
{
    if (!QCoreApplication::instance()) {
        // These are static because QApplication keeps using argc and argv for its whole life, and
        // locals would be gone after return.
        static int argc = 1;
        static char name[] = "program_test";
        static char *argv[] = {name, nullptr};
        // The object is never deleted and lasts until the process exits, so later calls see the
        // instance and do nothing.
        new QApplication(argc, argv);
    }
}

} // namespace zolvi::test
