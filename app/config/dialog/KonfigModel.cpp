/*
 * Holds the dialog's editable copy of the configuration and writes it back. The constructor reads
 * the main INI, the file-type INI and a snapshot of every live highlighter's attributes; the pages
 * edit settings and fileTypes directly. Each stage method builds one file's new content through
 * stageIni and adds it to a FileBatch, and restoreHighlighters puts the snapshot back when the
 * dialog is cancelled.
 */
#include "app/config/dialog/KonfigModel.h"

#include "app/config/DirListing.h"
#include "app/config/dialog/KonfigHost.h"
#include "app/program/PathMacros.h"
#include "platform/errors/Errors.h"
#include "platform/files/FileBatch.h"
#include "platform/files/IniFile.h"

namespace zolvi {

namespace {

const QString kWidok = QStringLiteral("WIDOK");
const QString kEdytor = QStringLiteral("EDYTOR");
const QString kGutter = QStringLiteral("GUTTER");
const QString kHtml = QStringLiteral("HTML");
const QString kExts = QStringLiteral("exts");

// The whole new content of an INI file after `edit`, which writes its keys.
template<typename Edit>
void stageIni(FileBatch &batch, const QString &path, Edit edit)
{
    IniFile ini(path);
    ini.BeginUpdate();
    edit(ini);
    batch.add(path, ini.EndUpdateAsBytes());
}

} // namespace

KonfigModel::KonfigModel(KonfigHost &host) : m_host(host)
{
    // Shown as it will be written: the fonts within the bounds their controls take.
    MainSettings inEffect = host.settings();
    BoundFonts(inEffect);
    const MainIniValues ini = ReadMainIni(mainIniPath(), inEffect, KonfigToolTabCount);
    const MainSettings &s = ini.settings;
    KonfigSettings &k = settings;
    k.maxWin = s.MaxWin;
    k.buttons = s.ButtonTabs;
    k.rightTabs = s.RightTabs;
    k.hints = s.Hints;
    k.hideMenus = s.HideMenus;
    k.hideBars = s.HideBars;
    k.uilib = ini.uilib;
    k.filedlg = ini.filedlg;
    for (int i = 0; i < KonfigToolTabCount; ++i)
        k.toolTabs[size_t(i)] = s.ToolTabVisible.value(i, true);
    // The fonts come from the bounded settings in effect, not from what the INI holds.
    k.editorFontName = inEffect.EditorFontName;
    k.editorFontSize = inEffect.EditorFontSize;
    k.formFontName = inEffect.FormFontName;
    k.formFontSize = inEffect.FormFontSize;
    k.gutterShow = s.GutterVisible;
    k.gutterNumbers = s.GutterLineNumbers;
    k.gutterZeroStart = s.GutterZeroStart;
    k.gutterColor = StringToColor(s.GutterColor);
    k.convertPliterki = ini.convertpliterki;
    k.simpleDynamicPreview = ini.simpledynamicpreview;

    const IniFile types(fileTypesIniPath());
    for (const QString &section : types.ReadSections()) {
        // Records whether the section already had the key, so stageFileTypes can tell a shown
        // default from a stored value.
        const bool has = types.ValueExists(section, kExts);
        fileTypes.append({section, types.ReadString(section, kExts, DefaultExtsText), has});
    }

    // Saved by position in all(); restoreHighlighters relies on the same order.
    if (THighlighters *h = host.highlighters())
        for (const auto &highlighter : h->all())
            m_savedColours.push_back(highlighter->attributes());
}

QString KonfigModel::mainIniPath() const
{
    return m_host.programDir() + MainIniFile();
}

QString KonfigModel::fontsIniPath() const
{
    return m_host.programDir() + FontsIniFile();
}

QString KonfigModel::fileTypesIniPath() const
{
    return FormatPath(FileTypesIniFile());
}

void KonfigModel::stageFonts(FileBatch &batch) const
{
    // With no highlighters the fonts file is not staged at all.
    if (THighlighters *h = m_host.highlighters())
        stageIni(batch, fontsIniPath(), [h](IniFile &ini) { h->writeFonts(ini); });
}

void KonfigModel::stageMainIni(FileBatch &batch) const
{
    stageIni(batch, mainIniPath(), [this](IniFile &ini) {
        const KonfigSettings &k = settings;
        ini.WriteBool(kWidok, QStringLiteral("maxwin"), k.maxWin);
        ini.WriteBool(kWidok, QStringLiteral("buttons"), k.buttons);
        ini.WriteBool(kWidok, QStringLiteral("righttabs"), k.rightTabs);
        ini.WriteBool(kWidok, QStringLiteral("hints"), k.hints);
        ini.WriteBool(kWidok, QStringLiteral("hidemenus"), k.hideMenus);
        ini.WriteBool(kWidok, QStringLiteral("hidebars"), k.hideBars);
        ini.WriteString(kWidok, QStringLiteral("uilib"), k.uilib);
        ini.WriteString(kWidok, QStringLiteral("filedlg"), k.filedlg);
        for (int i = 0; i < KonfigToolTabCount; ++i)
            ini.WriteBool(QStringLiteral("TABS"), QStringLiteral("tv%1").arg(i), k.toolTabs[size_t(i)]);
        ini.WriteString(kEdytor, QStringLiteral("font"), k.editorFontName);
        ini.WriteInteger(kEdytor, QStringLiteral("fontsize"), k.editorFontSize);
        ini.WriteString(kEdytor, QStringLiteral("formfontname"), k.formFontName);
        ini.WriteInteger(kEdytor, QStringLiteral("formfontsize"), k.formFontSize);
        ini.WriteBool(kGutter, QStringLiteral("show"), k.gutterShow);
        ini.WriteBool(kGutter, QStringLiteral("nrs"), k.gutterNumbers);
        ini.WriteBool(kGutter, QStringLiteral("zerostart"), k.gutterZeroStart);
        ini.WriteString(kGutter, QStringLiteral("color"), ColorToString(k.gutterColor));
        ini.WriteBool(kHtml, QStringLiteral("convertpliterki"), k.convertPliterki);
        ini.WriteBool(kHtml, QStringLiteral("simpledynamicpreview"), k.simpleDynamicPreview);
    });
}

void KonfigModel::stageFileTypes(FileBatch &batch) const
{
    stageIni(batch, fileTypesIniPath(), [this](IniFile &ini) {
        for (const KonfigFileType &t : fileTypes) {
            // A section without "exts" reads as an empty list: the shown default is not written back.
            if (t.hadExts || t.exts != DefaultExtsText)
                ini.WriteString(t.section, kExts, t.exts);
        }
    });
}

void KonfigModel::restoreHighlighters()
{
    THighlighters *h = m_host.highlighters();
    // A different count means the snapshot no longer lines up with the highlighters, so nothing is
    // restored and the host is not told.
    if (!h || h->all().size() != m_savedColours.size())
        return;
    for (size_t i = 0; i < m_savedColours.size(); ++i)
        h->all()[i]->attributes() = m_savedColours[i];
    m_host.highlightersChanged();
}

QStringList KonfigModel::libraryNames(const QString &folder)
{
    QStringList names = ListFiles(FormatPath(folder), QStringLiteral("*.so;"), true)
                            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (QString &n : names)
        n.chop(3);
    return names;
}

} // namespace zolvi
