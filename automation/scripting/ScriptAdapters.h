#pragma once
// The system's script registrations: what Pascal scripts can name beyond the language and the
// interpreter's own routines. Made once while the program initialises, before the main window exists.
namespace zolvi {

class HostRegistry;

// Every adapter of the system into GlobalScriptAdapter(); the second and later calls do nothing.
void RegisterAllAdapters();

// The widget units before the system's own: Controls and Forms (TControl, TForm, Application,
// Screen), StdCtrls and ExtCtrls (FormsUnit.h), and the main window's class TMainForm1.
void RegisterMainFormClass(HostRegistry &adapter);

// The units "pliterki", "Htmlparser" and "ConsoleApp", made in this order before "const_classes".
void RegisterPliterkiAdapter(HostRegistry &adapter);   // ConvertWin2Iso, ConvertIso2Win
void RegisterHtmlparserAdapter(HostRegistry &adapter); // TTag, THtmlParser
void RegisterConsoleAppAdapter(HostRegistry &adapter); // ExecConsoleApp

// The unit "const_classes": the document classes, the documents object and the document functions.
void RegisterConstClassesAdapter(HostRegistry &adapter);

// Its parts, in the order the adapter makes them.
void RegisterDocumentClasses(HostRegistry &adapter);   // TBaseFile, TTextFile
void RegisterDocumentsObject(HostRegistry &adapter);   // TDocuments
void RegisterProgramObject(HostRegistry &adapter);     // TProgram
void RegisterUiFileListObjects(HostRegistry &adapter); // TUI, TMyFileList
void RegisterProjectObject(HostRegistry &adapter);     // TProject
void RegisterDocumentFunctions(HostRegistry &adapter); // MakeNewDoc, GetKindByExt
void RegisterPluginToolbarFunctions(HostRegistry &adapter); // unit "plugins": the six toolbar routines

} // namespace zolvi
