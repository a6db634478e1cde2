#pragma once
// The two replaceable dialog libraries: the user-dialog library (questions, prompts, choices)
// and the files-dialog library (open and save). Each call loads the library, calls one export
// and frees it again. A library that cannot be loaded throws EDLLLoadError to the caller; a
// missing export answers false and leaves every in-out value as it was.
// Every dialog runs a modal loop in which automation calls may close documents: pass local
// variables for in-out values and look objects up again after the call returns.
#include "script/AliveToken.h"

#include <QColor>
#include <QString>

namespace zolvi {

// Program-wide library paths (path macros allowed; a file name without an extension gets ".so").
// Before the configuration is read they name Dravik and Oknor; LoadConfiguration replaces them.
extern QString UILibPath;
extern QString FilesLibPath;
// The folders the configured names are taken from.
QString UILibFolder();    // "$data\dll\interface\uilib\"
QString FilesLibFolder(); // "$data\dll\interface\fileslib\"

// The library file a configured path names: expanded, ".so" added to a last component that has
// no extension.
QString DialogLibraryFile(const QString &configuredPath);

// User dialogs. A negative status from the library raises zolvi::Error with its error text.
void CallUIShowText(const QString &caption, const QString &text);
bool CallUIGetLongText(const QString &caption, QString &text);
bool CallUIGetText(const QString &caption, QString &text);
bool CallUIGetInteger(const QString &caption, qint32 min, qint32 max, qint32 &value);
bool CallUIGetFontName(const QString &caption, QString &fontName);
bool CallUIGetBoolean(const QString &question, const QString &button1, const QString &button2);
// The same question, telling a closed question (Escape, close box) from the second button.
enum class UIAnswer { First, Second, Cancelled };
UIAnswer CallUIGetAnswer(const QString &question, const QString &button1, const QString &button2);
bool CallUIGetChoosedValue(const QString &caption, qint32 canBeOther, const QString &values, QString &value);
bool CallUIGetBoolTab(const QString &caption, qint32 selectOne, const QString &names, QString &flags);

// File dialogs; basedir may hold path macros.
bool CallLoadFile(const QString &basedir, qint32 filterType, const QString &filter, bool multiSelect,
                  const QString &title, QString &files);
bool CallSaveFile(const QString &basedir, qint32 filterType, const QString &filter, const QString &defName,
                  const QString &defExt, const QString &title, QString &fname);

// The user-dialog object of scripts (UI) and automation clients (UI_...).
class TUI : public AliveToken
{
public:
    void UIShowText(const QString &caption, const QString &text) { CallUIShowText(caption, text); }
    bool UIGetLongText(const QString &caption, QString &text) { return CallUIGetLongText(caption, text); }
    bool UIGetText(const QString &caption, QString &text) { return CallUIGetText(caption, text); }
    bool UIGetInteger(const QString &caption, qint32 min, qint32 max, qint32 &value)
    {
        return CallUIGetInteger(caption, min, max, value);
    }
    bool UIGetFontName(const QString &caption, QString &fontName) { return CallUIGetFontName(caption, fontName); }
    bool UIGetBoolean(const QString &question, const QString &button1, const QString &button2)
    {
        return CallUIGetBoolean(question, button1, button2);
    }
    bool UIGetChoosedValue(const QString &caption, qint32 canBeOther, const QString &values, QString &value)
    {
        return CallUIGetChoosedValue(caption, canBeOther, values, value);
    }
    bool UIGetBoolTab(const QString &caption, qint32 selectOne, const QString &names, QString &flags)
    {
        return CallUIGetBoolTab(caption, selectOne, names, flags);
    }
    bool UILoadFile(const QString &basedir, qint32 filterType, const QString &filter, bool multiSelect,
                    const QString &title, QString &files)
    {
        return CallLoadFile(basedir, filterType, filter, multiSelect, title, files);
    }
    bool UISaveFile(const QString &basedir, qint32 filterType, const QString &filter, const QString &defName,
                    const QString &defExt, const QString &title, QString &fname)
    {
        return CallSaveFile(basedir, filterType, filter, defName, defExt, title, fname);
    }
};

// The colour chooser: preset with color; true and the chosen colour on OK, false on cancel.
bool SelectColor(const QString &caption, QColor &color);

// The chooser SelectColor shows (tests replace it; nullptr restores the standard colour dialog).
using ColorChooser = bool (*)(QColor &color);
void setColorChooser(ColorChooser chooser);

} // namespace zolvi
