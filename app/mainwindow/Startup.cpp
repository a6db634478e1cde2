// The main window's life cycle: the creation sequence, the first showing and the close request.
#include "app/mainwindow/MainForm.h"

#include "app/mainwindow/Actions.h"
#include "app/plugins/DialogLibraries.h"
#include "app/documents/Documents.h"
#include "app/mainwindow/ErrorHandler.h"
#include "app/program/EventLog.h"
#include "app/program/PathMacros.h"
#include "app/plugins/PluginHost.h"
#include "app/program/Program.h"
#include "app/program/FileListObject.h"
#include "app/project/ProjectPage.h"
#include "app/project/Project.h"
#include "app/toolpages/HintPanel.h"
#include "app/documents/DocumentKinds.h"
#include "app/mainwindow/Splash.h"
#include "app/documents/TextFile.h"
#include "app/config/Highlighters.h"
#include "app/config/MenuFiles.h"
#include "app/config/ToolbarFiles.h"
#include "app/config/TypedIni.h"
#include "automation/AutomationServer.h"
#include "platform/files/BoundedFile.h"
#include "platform/errors/Errors.h"
#include "platform/files/IniFile.h"
#include "platform/files/OwnedFile.h"
#include "platform/desktop/MessageService.h"
#include "platform/files/PathLayer.h"
#include "platform/text/StringList.h"
#include "platform/text/UserText.h"
#include "script/Interpreter.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace zolvi {

namespace {

// Writes the recent-files and favourite-files lists, each on its own; what cannot be written, one
// sentence each that names the file and the reason, and so for a list that holds entries but is not
// written.
QStringList saveFileLists(const TDocuments &documents)
{
    // Starts with the sentences the documents give for lists they will not write, then adds one
    // for each list whose write throws; a failing list does not stop the ones after it.
    QStringList failures = documents.unsavedLists();
    for (const TDocuments::ListFile &f : documents.listsToSave()) {
        try {
            SaveFileList(*f.list, f.path);
        } catch (const Error &e) {
            failures << userText(e.message());
        }
    }
    return failures;
}

void logInfo(const QString &msg)
{
    // Every progress line of the creation and close sequences goes out under the same source and
    // category, at level 7.
    LogEvent(QStringLiteral("Zolvi"), QStringLiteral("program"), msg, QStringLiteral("info"), 7);
}

const QString kStartScript = QStringLiteral("Data/Skrypty/Std/Start.Scr");
const QString kEndScript = QStringLiteral("Data/Skrypty/Std/End.Scr");

} // namespace

void TMainForm1::formCreate()
{
    // A step that raises ends the sequence; the default handler shows its message and the window
    // opens with the steps done so far, without the splash over it. Every message of the sequence
    // shows with the splash gone.
    SplashYieldsToMessages aboveSplash;
    // guardedCall runs the steps and its result is kept in m_createCompleted; aboveSplash stays
    // installed for every step, the plug-ins and the start script included.
    m_createCompleted = guardedCall([this] { runFormCreateSteps(); });
    // Needed when a step throws before step 14 and leaves the splash up; after a normal run the
    // pointer is already null and this closes nothing.
    killSplash();
}

void TMainForm1::runFormCreateSteps()
{
    ProgramDir = zolvi::programDir();                                    // 1
    // Runs before the first logInfo; a failure here is shown and the sequence goes on.
    recreateLog();                                                       // 2
    logInfo(QStringLiteral("Program started(") + ProgramDir + QStringLiteral(", version:4)")); // 3
    // The plug-in tree must already hold its three top-level items in this order: toolbars,
    // plug-ins, scripts; a missing one leaves a null root.
    ToolbarsRoot = PluginsTree->topLevelItem(0);                         // 4
    PluginsRoot = PluginsTree->topLevelItem(1);
    ScriptsRoot = PluginsTree->topLevelItem(2);
    // Only these four values are reset from a default-constructed MainSettings; every other field
    // of Settings keeps what it had.
    const MainSettings defaults;                                         // 5
    Settings.EditorFontName = defaults.EditorFontName;
    Settings.EditorFontSize = defaults.EditorFontSize;
    Settings.MaxUndo = defaults.MaxUndo;
    Settings.EditorColor = defaults.EditorColor;
    createObjects();                                                     // 6
    fillProjectList();                                                   // 7
    m_hintHandlerInstalled = true;                                       // 8
    logInfo(QStringLiteral("Loading configuration"));                    // 9
    alAkcje->execute(alAkcje->indexOf(QStringLiteral("Program_Wczytaj_Konfiguracje")));
    logInfo(QStringLiteral("Configuration loaded"));
    fillSnippetsAndScripts();                                            // 10
    logInfo(QStringLiteral("Snippets and userscripts loaded"));
    logInfo(QStringLiteral("Loading font settings..."));                 // 11
    loadFontSettings();
    logInfo(QStringLiteral("Font settings loaded"));
    // Cleared here before startPlugins runs at step 15, and cleared again on a granted close.
    pluginFunctions().clear();                                           // 12
    loadMenuIcons();                                                     // 13
    logInfo(QStringLiteral("Icons loaded"));
    // The splash goes before plug-ins start and the start script runs, so windows they open are
    // not hidden under an always-on-top splash.
    killSplash();                                                        // 14
    logInfo(QStringLiteral("Splash screen is dead"));
    startPlugins();                                                      // 15
    logInfo(QStringLiteral("Plugins are initialized"));
    runStartScript();                                                    // 16
    logInfo(QStringLiteral("Starting script is over"));
    applyMaximised();                                                    // 17
    logInfo(QStringLiteral("Form.Create is over"));
}

void TMainForm1::recreateLog()
{
    try {
        // A failing log header does not end the creation sequence: the message names the log file
        // and the steps go on.
        WriteLogHeader();
    } catch (const std::exception &e) {
        messageService().showMessage(QStringLiteral("Problem logowania:") + exceptionMessage(e) +
                                     QStringLiteral(":") + EventLogPath());
    }
}

void TMainForm1::createObjects()
{
    // Program, FileListObject and UI come first; the close request frees Program, FileListObject
    // and Documents in that order.
    Program = new TProgram(*this);
    FileListObject = new TMyFileList(*FilePanel);
    UI = new TUI;
    // Preview files an earlier run left (killed) are recognised by this record.
    OwnedFile::keepRecord(nativePath(FormatPath(QStringLiteral("$Data\\Temp\\PreviewFiles.txt"))));
    Documents = new TDocuments(*this); // reads the recent-files and favourite-files lists
    Project = new TProject(std::make_unique<MainFormProjectHost>(*this)); // no project open
    // A problem reading the lists is shown but not thrown, so the sequence goes on.
    if (!Documents->loadProblem().isEmpty())
        messageService().showMessage(Documents->loadProblem());
}

void TMainForm1::loadFontSettings()
{
    // Without Highlighters the fonts, the lexer colours and the hint panel's lexer are all
    // skipped, without a message.
    if (Highlighters) {
        const QString fontsIni = ProgramDir + QStringLiteral("data/config/INI/fonts.ini");
        const QStringList faults = Highlighters->loadFonts(fontsIni);
        recolourLexers();
        HintPanel->setScriptLexer(Highlighters->createLexerForKind(KindPAS, QFont(QStringLiteral("Courier New"), 10), HintPanel));
        // Unusable font values are reported only after the lexers are recoloured and the hint
        // panel has its lexer, so a bad value does not hold those steps back.
        if (!faults.isEmpty())
            messageService().showMessage(UnusableValuesMessage(shownPath(nativePath(fontsIni)), faults));
    }
}

void TMainForm1::loadMenuIcons()
{
    const IniFile info(FormatPath(QStringLiteral("$Data\\galerie\\icons\\info.ini")));
    // info.ini gives the number of gallery icons; a missing key or 0 keeps the built-in images.
    const int count = info.ReadInteger(QStringLiteral("IMAGES"), QStringLiteral("count"), 0);
    if (count <= 0)
        return; // the built-in images stay
    QList<QIcon> loaded;
    // Files are numbered from 0: count 3 reads 0.ico, 1.ico and 2.ico. One missing or unreadable
    // file throws, which ends the creation sequence with the earlier icons still in MenuIcons,
    // since the new list is assigned only after the loop.
    for (int i = 0; i < count; ++i) {
        const QString path = FormatPath(QStringLiteral("$Data\\galerie\\icons\\")) + QString::number(i) +
                             QStringLiteral(".ico");
        QPixmap pm;
        if (!loadBoundedPixmap(pm, nativePath(path)))
            throw EFileError(QStringLiteral("Cannot open file \"%1\".").arg(path));
        // Each image is fitted into 16 by 16 keeping its shape, so a 32 by 24 picture becomes 16
        // by 12.
        loaded.append(QIcon(pm.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    MenuIcons = loaded;
    // The configured items were built with the earlier images: give them the gallery's.
    const auto icon = [this](int i) { return menuIcon(i); };
    QList<QWidget *> targets{MainMenu, DirPopup, FilelistPopup, FiltersPopup};
    // editorPopup is asked with kind 0, 1, 2 and on until it returns null, so every editor popup
    // up to the first gap is refreshed.
    for (int kind = 0; editorPopup(kind); ++kind)
        targets << editorPopup(kind);
    // Each child of the toolbars root whose node object is a widget is refreshed too; a null
    // ToolbarsRoot skips the loop.
    for (int i = 0; ToolbarsRoot && i < ToolbarsRoot->childCount(); ++i)
        if (auto *bar = qobject_cast<QWidget *>(toolbarNodeObject(ToolbarsRoot->child(i))))
            targets << bar;
    for (QWidget *w : std::as_const(targets))
        RefreshItemIcons(w, icon);
}

void TMainForm1::killSplash()
{
    closeSplash();
}

void TMainForm1::startPlugins()
{
    QString problems; // dropped: start problems are not shown
    // Each plug-in file gets a node under PluginsRoot with image 1 of PluginsTreeImages; value()
    // gives an empty icon when that list is shorter.
    CallPluginsProc(PluginFolder(), QStringLiteral("Start"), problems, [this](const QString &fileName) {
        auto *node = new QTreeWidgetItem(PluginsRoot, {fileName});
        node->setIcon(0, PluginsTreeImages.value(1));
    });
}

void TMainForm1::runStartScript()
{
    const QString path = ProgramDir + kStartScript;
    // A missing start script is no error: the step ends silently.
    if (!fileExists(path))
        return;
    try {
        ScriptCtrl->setSource(Interpreter::readScriptFile(path));
        ScriptCtrl->run();
    } catch (const std::exception &) {
        const QString err = ScriptCtrl->lastError();
        messageService().showMessage(QStringLiteral("Błąd w skrypcie startowym:") + err);
        LogEvent(QStringLiteral("Zolvi"), QStringLiteral("script"), QStringLiteral("Starting script error:") + err,
                 QStringLiteral("error"), 1);
    }
}

void TMainForm1::applyMaximised()
{
    const IniFile ini(ProgramDir + QStringLiteral("data/config/INI/main.ini"));
    // The window is maximised only when the WIDOK section of main.ini sets maxwin; a missing key
    // keeps the current state.
    if (ini.ReadBool(QStringLiteral("WIDOK"), QStringLiteral("maxwin"), false))
        setWindowState(windowState() | Qt::WindowMaximized);
}

// ---------------------------------------------------------------- first showing

void TMainForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The flag makes FormShow run on the first show only; later shows skip it.
    if (!m_firstShowDone) {
        m_firstShowDone = true;
        guardedCall([this] { FormShow(); });
    }
}

void TMainForm1::FormShow()
{
    // Focus goes to the current document only when the edit page is the visible tab and a document
    // exists.
    if (MainTabs->currentWidget() == Page_Edit && Current)
        Current->SetFocus();
}

// ---------------------------------------------------------------- close request

void TMainForm1::closeEvent(QCloseEvent *event)
{
    // Starts false, so an exception that guardedCall catches inside FormCloseQuery refuses the
    // close.
    bool canClose = false;
    guardedCall([&] { canClose = FormCloseQuery(); });
    if (canClose)
        event->accept();
    else
        event->ignore();
}

bool TMainForm1::FormCloseQuery()
{
    logInfo(QStringLiteral("CloseQuery"));
    bool canClose = false;
    const QString path = ProgramDir + kEndScript;
    try {
        if (fileExists(path)) {
            ScriptCtrl->setSource(Interpreter::readScriptFile(path));
            // The end script decides: the interpreter's truth test on what run() returns grants or
            // refuses the close.
            canClose = Interpreter::isTrueResult(ScriptCtrl->run());
        }
    } catch (const std::exception &e) {
        const QString msg = exceptionMessage(e);
        messageService().showMessage(msg);
        // A failing question (no user-dialog library) leaves the close refused; its error goes on.
        canClose = askBoolean(QStringLiteral("Błąd w skrypcie końcowym. Czy zamknąć program?"), QStringLiteral("Tak"),
                              QStringLiteral("Nie"));
        // The log line joins the exception text and the interpreter's last error, at level 2.
        LogEvent(QStringLiteral("Zolvi"), QStringLiteral("program"),
                 QStringLiteral("CloseQuery:Ending script error:") + msg + QStringLiteral(":") + ScriptCtrl->lastError(),
                 QStringLiteral("error"), 2);
    }
    // Automation clients still holding objects: the server asks whether to end anyway.
    if (canClose) {
        if (auto *server = automation::AutomationServer::instance(); server && !server->confirmClose())
            canClose = false;
    }
    QString problems;
    // Plug-ins get Stop only when the close still stands after the end script and the automation
    // server.
    if (canClose)
        CallPluginsProc(PluginFolder(), QStringLiteral("Stop"), problems);
    // problems stays empty when Stop was not called, so this shows only on a granted close.
    if (!problems.isEmpty()) {
        messageService().showMessage(QStringLiteral("Probemy z wtyczkami(Stop):\r\n") + problems);
        LogEvent(QStringLiteral("Zolvi"), QStringLiteral("program"),
                 QStringLiteral("CloseQuery:Plugins-Stiop-error:") + problems, QStringLiteral("error"), 2);
    }
    // The lists are written while every object still stands; a list that cannot be written (a
    // read-only program folder) is a warning, not a reason to keep the program running.
    if (canClose && Documents) {
        if (const QStringList failures = saveFileLists(*Documents); !failures.isEmpty()) {
            LogEvent(QStringLiteral("Zolvi"), QStringLiteral("program"),
                     QStringLiteral("CloseQuery:Lists not saved:") + failures.join(QLatin1Char(' ')),
                     QStringLiteral("warning"), 6);
            messageService().showMessage(QString::fromUtf8("Program zostanie zamknięty bez zapisania listy "
                                                           "plików:\n") +
                                         failures.join(QLatin1Char('\n')));
        }
    }
    // The objects are freed only on a granted close, after the lists are saved and plug-ins
    // stopped; their pointers are reset to null, and WriteLogClosing comes after the final log
    // line.
    if (canClose) {
        pluginFunctions().clear();
        delete Program;
        Program = nullptr;
        delete FileListObject;
        FileListObject = nullptr;
        delete Documents;
        Documents = nullptr;
        logInfo(QStringLiteral("CloseQuery:Yes"));
        WriteLogClosing();
    } else {
        logInfo(QStringLiteral("CloseQuery:No"));
    }
    return canClose;
}

} // namespace zolvi
