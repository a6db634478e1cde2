/*
 * Test support for running scripts inside a full main form. A global environment creates one
 * offscreen application and registers the script adapters before any test runs. ProgramFolder
 * fills its folder with the source data tree and with the folders and list files the program
 * expects, and makes that folder the program directory until it is destroyed. ScriptWindow builds
 * a main form over its folder, adds a document list and script roots when they are missing, opens
 * or creates documents, and runs script source through the form's script control. describe turns a
 * script value into short text for comparisons.
 */
#include "ScriptingSupport.h"

#include "app/DocumentKinds.h"
#include "app/Documents.h"
#include "app/ErrorHandler.h"
#include "app/MainForm.h"
#include "app/ScriptRoots.h"
#include "app/TextFile.h"
#include "automation/scripting/ScriptAdapters.h"
#include "platform/PathLayer.h"
#include "script/Interpreter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

namespace zolvi::test {

namespace {

// argc and argv are static so that they outlive the application object that receives them. The
// offscreen platform is set before that object is built, so no display is needed.
class AppEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "scripting_test";
        static char *argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new TApplication(argc, argv);
        RegisterAllAdapters();
    }
    void TearDown() override
    {
        delete app;
        app = nullptr;
    }
    TApplication *app = nullptr;
};

// Registered during static initialisation. GoogleTest owns the environment and calls SetUp before
// the first test and TearDown after the last.
[[maybe_unused]] ::testing::Environment *const env = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

// Copies every file under from into to, keeping relative paths. to must end with a separator,
// since paths are joined by plain concatenation. CMakeLists.txt at the top and anything under
// tools/ are skipped, and QFile::copy leaves a file already at the destination unchanged.
void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = QDir(from).relativeFilePath(src);
        if (rel == QLatin1String("CMakeLists.txt") || rel.startsWith(QLatin1String("tools/")))
            continue;
        const QString dst = to + rel;
        QDir().mkpath(QFileInfo(dst).absolutePath());
        QFile::copy(src, dst);
    }
}

} // namespace

// The data tree is copied before the list files are made, so a list shipped in data/ is kept and
// only a missing one is created empty. The program directory is set last, once the folder is
// complete.
ProgramFolder::ProgramFolder()
{
    const QString root = path();
    copyTree(QStringLiteral(ZOLVI_SOURCE_DIR "/data/"), root);
    for (const char *d : {"Data/Log", "Data/Temp", "Projekty", "Zasoby", "Pascript", "Listy", "szablony", "Wtyczki",
                          "Data/Skrypty/Units", "Data/Skrypty/Std"})
        QDir().mkpath(root + QString::fromLatin1(d));
    for (const char *list : {"Data/LastOpenedFiles.txt", "Data/MostLikedFiles.txt"})
        if (!QFile::exists(root + QString::fromLatin1(list)))
            write(QString::fromLatin1(list), QByteArray());
    setProgramDir(root);
}

ProgramFolder::~ProgramFolder()
{
    setProgramDir(QString());
}

void ProgramFolder::write(const QString &relative, const QByteArray &bytes) const
{
    const QString file = path() + relative;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// A file that cannot be opened reads as an empty array, the same as an empty file.
QByteArray ProgramFolder::read(const QString &relative) const
{
    QFile f(path() + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ProgramFolder::remove(const QString &relative) const
{
    QFile::remove(path() + relative);
}

ScriptWindow::ScriptWindow()
{
    m_form = std::make_unique<TMainForm1>(folder.path());
    EXPECT_TRUE(m_form->formCreateCompleted()) << messages.texts().join(QLatin1Char('|')).toStdString();
    if (!m_form->Documents) {
        m_form->Documents = new TDocuments(*m_form);
        m_ownDocuments = true;
    }
    // Script roots are installed only when the control has no value source yet, so they are not
    // installed twice.
    if (!m_form->ScriptCtrl->onGetValue)
        InstallScriptRoots(*m_form->ScriptCtrl, *m_form);
    // Drops the messages shown while building the form, so a test sees only its own.
    messages.shown.clear();
}

// Closes documents from the last one; the loop ends only as each Close takes a document out of the
// count. The owned document list is deleted before the form is reset.
ScriptWindow::~ScriptWindow()
{
    // Documents end with their own Close; nothing is asked.
    while (m_form->documentCount() > 0) {
        TTextFile *doc = m_form->documentAt(m_form->documentCount() - 1);
        doc->Modified = false;
        doc->Close();
    }
    if (m_ownDocuments) {
        delete m_form->Documents;
        m_form->Documents = nullptr;
    }
    m_form.reset();
}

TDocuments &ScriptWindow::documents()
{
    return *m_form->Documents;
}

TTextFile *ScriptWindow::open(const QString &relative, const QByteArray &text)
{
    folder.write(relative, text);
    TTextFile *doc = MakeNewDoc(-1, folder.path() + relative);
    EXPECT_NE(doc, nullptr);
    return doc;
}

TTextFile *ScriptWindow::newDocument(int kind)
{
    TTextFile *doc = MakeNewDoc(kind, NewDocumentName);
    EXPECT_NE(doc, nullptr);
    return doc;
}

// A failure arrives as a std::exception and its text comes from lastError. The text goes to error
// when a pointer is given; otherwise the test fails with the text and the source. A failed run
// returns a null value.
ScriptValue ScriptWindow::run(const QString &source, QString *error)
{
    try {
        return m_form->ScriptCtrl->run(source);
    } catch (const std::exception &) {
        if (error)
            *error = m_form->ScriptCtrl->lastError();
        else
            ADD_FAILURE() << "script failed: " << m_form->ScriptCtrl->lastError().toStdString() << "\n"
                          << source.toStdString();
    }
    return ScriptValue::null();
}

QString ScriptWindow::failure(const QString &source)
{
    QString error;
    run(source, &error);
    return error;
}

} // namespace zolvi::test

namespace zolvi::test {

// Renders a value as the text tests compare against, such as Int:5 or Str:abc. An object without a
// handle shows as Nil.
QString describe(const ScriptValue &v)
{
    switch (v.kind()) {
    case ScriptValue::Empty: return QStringLiteral("Empty");
    case ScriptValue::Null: return QStringLiteral("Null");
    case ScriptValue::Int: return QStringLiteral("Int:") + QString::number(v.rawInt());
    case ScriptValue::Bool: return v.rawBool() ? QStringLiteral("Bool:True") : QStringLiteral("Bool:False");
    case ScriptValue::String: return QStringLiteral("Str:") + v.rawString();
    case ScriptValue::Object: return v.handle() ? QStringLiteral("Object") : QStringLiteral("Nil");
    default: return QStringLiteral("Other:") + v.toString();
    }
}

} // namespace zolvi::test
