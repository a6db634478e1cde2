#pragma once
// The configuration dialog's data: the main.ini options its pages edit, the file types of
// filetypes.ini, the syntax colours as they were when the dialog opened, and the writes of OK.
#include "app/config/Highlighters.h"
#include "platform/text/ColorCodec.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace zolvi {

class FileBatch;
class KonfigHost;

constexpr int KonfigToolTabCount = 7; // "Pliki" ... "Znajdź"

// The main.ini values of the pages "Widok", "Czcionki" and "Opcje HTML".
struct KonfigSettings
{
    // [WIDOK]
    bool maxWin = false;
    bool buttons = false;
    bool rightTabs = false;
    bool hints = true;
    bool hideMenus = true;
    bool hideBars = false;
    QString uilib;
    QString filedlg;
    // [TABS]
    std::array<bool, KonfigToolTabCount> toolTabs{true, true, true, true, true, true, true};
    // [EDYTOR]
    QString editorFontName;
    int editorFontSize = 10;
    QString formFontName;
    int formFontSize = 10;
    // [GUTTER]
    bool gutterShow = true;
    bool gutterNumbers = false;
    bool gutterZeroStart = false;
    TColor gutterColor = clGray;
    // [HTML]
    bool convertPliterki = true;
    bool simpleDynamicPreview = false;
};

// One section of filetypes.ini.
struct KonfigFileType
{
    QString section;
    QString exts;        // "*.htm;*.html;"
    bool hadExts = true; // false: the section had no "exts" and shows the default
};

// The text a file type without "exts" shows.
inline const QString DefaultExtsText = QStringLiteral("*.???");

class KonfigModel
{
public:
    // Reads main.ini and filetypes.ini with the defaults of the configuration load (also for a value
    // that is not what its key needs, which the load has already told of), the fonts from the main
    // window, and keeps the syntax colours in effect.
    explicit KonfigModel(KonfigHost &host);

    KonfigHost &host() const { return m_host; }
    QString mainIniPath() const;
    QString fontsIniPath() const;
    QString fileTypesIniPath() const;

    KonfigSettings settings;
    QVector<KonfigFileType> fileTypes;

    // The files OK writes, each added to the batch written together.
    void stageFonts(FileBatch &batch) const;
    void stageMainIni(FileBatch &batch) const;
    void stageFileTypes(FileBatch &batch) const;

    // Puts the syntax colours back as they were when the dialog opened.
    void restoreHighlighters();

    // The library file names a chooser lists: the ".so" files of a library folder (macros
    // allowed), each without ".so", as main.ini names them.
    static QStringList libraryNames(const QString &folder);

private:
    KonfigHost &m_host;
    std::vector<QVector<HighlighterAttribute>> m_savedColours;
};

} // namespace zolvi
