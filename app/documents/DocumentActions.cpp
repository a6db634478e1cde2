/*
 * Binds action names of the main action list to document operations. Each "Plik_Nowy..." name
 * creates a new unsaved document of a fixed kind through MakeNewDoc. Each name in currentActions
 * runs its operation on the host's current document and does nothing when there is no host or no
 * current document. Two further names save or close all documents. installDocumentActions walks
 * the tables once, so a new action needs only a new row.
 */
#include "app/documents/DocumentActions.h"

#include "app/mainwindow/Actions.h"
#include "app/documents/DocumentHost.h"
#include "app/documents/DocumentKinds.h"
#include "app/documents/TextFile.h"

#include <QTabWidget>

#include <algorithm>
#include <functional>

namespace zolvi {

namespace {

struct NewAction
{
    const char *name;
    int kind;
};

// Several names share a kind: "Plik_Nowy" and "Plik_Nowy_TEKSTOWY" both give TXT, and
// "Plik_Nowy_VBSCRIPT" and "Plik_Nowy_VBS" both give VBS.
const NewAction newActions[] = {
    {"Plik_Nowy", KindTXT},       {"Plik_Nowy_TEKSTOWY", KindTXT}, {"Plik_Nowy_HTML", KindHTML},
    {"Plik_Nowy_PERL", KindPERL}, {"Plik_Nowy_PASCAL", KindPAS},   {"Plik_Nowy_VBSCRIPT", KindVBS},
    {"Plik_Nowy_CPP", KindCPP},   {"Plik_Nowy_JAVA", KindJAVA},    {"Plik_Nowy_JS", KindJS},
    {"Plik_Nowy_CSS", KindCSS},   {"Plik_Nowy_VBS", KindVBS},      {"Plik_Nowy_SQL", KindSQL},
    {"Plik_Nowy_ASM", KindASM},   {"Plik_Nowy_DFM", KindDFM},      {"Plik_Nowy_PYTHON", KindPYTHON},
    {"Plik_Nowy_INI", KindINI},   {"Plik_Nowy_PHP", KindPHP},
};

struct CurrentAction
{
    const char *name;
    std::function<void(TTextFile &)> run;
};

const CurrentAction currentActions[] = {
    {"Plik_Zapisz", [](TTextFile &d) { d.Save(); }},
    {"Plik_Zapisz_Jako", [](TTextFile &d) { d.SaveAs(); }},
    {"Plik_Odswiez", [](TTextFile &d) { d.Refresh(); }},
    {"Plik_Drukuj", [](TTextFile &d) { d.Print(); }},
    {"Plik_Zamknij", [](TTextFile &d) { d.Close(); }},
    {"Plik_Podglad_IE", [](TTextFile &d) { d.Preview(QStringLiteral("IE")); }},
    {"Plik_Podglad_Prosty", [](TTextFile &d) { d.Preview(QStringLiteral("SIMPLE")); }},
    {"Edycja_Kopiuj_Do_Schowka", [](TTextFile &d) { d.Copy(); }},
    {"Edycja_Wstaw_Ze_Schowka", [](TTextFile &d) { d.Paste(); }},
    {"Edycja_Wytnij_Do_Schowka", [](TTextFile &d) { d.Cut(); }},
    {"Edycja_Zaznacz_Wszystko", [](TTextFile &d) { d.SelectAll(); }},
    {"Edycja_Cofnij", [](TTextFile &d) { d.Undo(); }},
    {"Edycja_Powtorz", [](TTextFile &d) { d.Redo(); }},
    {"Edycja_Znajdz", [](TTextFile &d) { d.Find(); }},
    {"Edycja_Znajdz_Zastap", [](TTextFile &d) { d.Replace(); }},
    {"Edycja_Znajdz_Nastepny", [](TTextFile &d) { d.FindNext(); }},
    {"Edycja_Kopiuj_Do_Megaschowka", [](TTextFile &d) { d.MegaCopy(); }},
    {"Edycja_Wstaw_Z_Megaschowka", [](TTextFile &d) { d.MegaPaste(); }},
};

// Only modified documents: an unchanged one would put its old copy over what another program wrote.
void saveAll()
{
    DocumentHost *host = documentHost();
    // Nothing is saved unless some document is current.
    if (!host || !host->current())
        return;
    // The count is read again on each pass because a save's dialogs may change the list.
    for (int i = 0; i < host->documentCount(); ++i)
        if (TTextFile *doc = host->documentAt(i); doc && doc->Modified)
            doc->Save();
}

// From the last document to the first; a close that the user cancels (or whose save fails) stops here.
void closeAll()
{
    DocumentHost *host = documentHost();
    if (!host)
        return;
    if (host->current()) {
        // A close's question lets automation close others meanwhile: the index follows the list.
        for (int i = host->documentCount() - 1; i >= 0; i = std::min(i - 1, host->documentCount() - 1)) {
            TTextFile *doc = host->documentAt(i);
            // A null entry is skipped; any result other than DocOk ends the loop.
            if (doc && doc->Close() != DocOk)
                break;
        }
    }
    // With no documents left the tabs are disabled, even when none was current to begin with.
    if (host->documentCount() == 0)
        host->editTabs()->setEnabled(false);
}

} // namespace

void installDocumentActions(TActionList &actions)
{
    for (const NewAction &a : newActions) {
        // Each handler carries its own copy of the kind.
        const int kind = a.kind;
        // The reserved name makes an empty or template document rather than opening a file.
        actions.setHandler(QLatin1String(a.name), [kind] { MakeNewDoc(kind, NewDocumentName); });
    }
    for (const CurrentAction &a : currentActions) {
        const auto run = a.run;
        actions.setHandler(QLatin1String(a.name), [run] {
            // The host is looked up at each run rather than at installation, so handlers installed
            // before setDocumentHost still reach it.
            DocumentHost *host = documentHost();
            if (TTextFile *doc = host ? host->current() : nullptr)
                run(*doc);
        });
    }
    actions.setHandler(QStringLiteral("Plik_Zapisz_Wszystkie"), saveAll);
    actions.setHandler(QStringLiteral("Plik_Zamknij_Wszystkie"), closeAll);
}

} // namespace zolvi
