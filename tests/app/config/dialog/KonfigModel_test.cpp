// The dialog's model: opening on a configuration and pressing OK without a change keeps what every
// setting means, and keeps the keys and sections the dialog does not edit.
#include "support/konfig/KonfigTestSupport.h"

#include "app/config/Configuration.h"
#include "app/config/dialog/KonfigModel.h"
#include "support/config/ConfigTestSupport.h"
#include "platform/files/FileBatch.h"
#include "platform/files/IniFile.h"
#include "platform/files/PathLayer.h"

#include <QDir>
#include <QFile>

namespace zolvi::test {

namespace {

// Round-trips each INI file the dialog writes through KonfigModel and compares what the program's
// own readers make of it before and after an unchanged OK. It then checks single behaviours:
// loader defaults, key case, file-type order, changed and typed values reaching disk, font size
// clamping and the all-or-none commit. Each test writes files into the fixture's folder and calls
// host.load() so the host sees them. It then builds a KonfigModel from host, stages writes into a
// FileBatch and commits it. Comparing meanings rather than bytes lets a respelt but equal value
// pass and catches only a changed setting.
const QString kMainIni = QStringLiteral("Data/config/INI/main.ini");
const QString kFontsIni = QStringLiteral("Data/config/INI/fonts.ini");
const QString kTypesIni = QStringLiteral("Data/config/INI/filetypes.ini");

// What the configuration load makes of main.ini, one "name=value" per setting, colours by value.
QString mainIniMeaning(const QString &path)
{
    // Parsing starts from a default MainSettings, so a key absent from the file adds the loader's
    // default to the meaning; both readings of one case start alike, so absent keys compare equal.
    const MainIniValues v = ReadMainIni(path, MainSettings(), KonfigToolTabCount);
    const MainSettings &s = v.settings;
    QStringList m;
    m << QStringLiteral("hidemenus=%1 hidebars=%2 buttons=%3 righttabs=%4 hints=%5 maxwin=%6")
             .arg(s.HideMenus).arg(s.HideBars).arg(s.ButtonTabs).arg(s.RightTabs).arg(s.Hints).arg(s.MaxWin);
    m << QStringLiteral("uilib=") + v.uilib << QStringLiteral("filedlg=") + v.filedlg;
    // One digit per tool tab, in order, so a flipped tab shows at its own position.
    for (bool tab : s.ToolTabVisible)
        m << QString::number(tab);
    m << s.EditorFontName << QString::number(s.EditorFontSize) << s.FormFontName << QString::number(s.FormFontSize);
    m << QStringLiteral("gutter=%1 nrs=%2 zero=%3").arg(s.GutterVisible).arg(s.GutterLineNumbers).arg(s.GutterZeroStart);
    // The colour goes through StringToColor and back, so two spellings that give the same colour,
    // a name and its number, produce the same text.
    m << QStringLiteral("color=") + ColorToString(StringToColor(s.GutterColor));
    m << QStringLiteral("html=%1 %2").arg(v.convertpliterki).arg(v.simpledynamicpreview);
    return m.join(QLatin1Char('|'));
}

// Loads fonts.ini into a fresh THighlighters and lists every attribute of every language as
// section, four style flags and both colours, so only a change a highlighter would see alters the
// result.
QString fontsMeaning(const QString &path)
{
    THighlighters h;
    h.loadFonts(path);
    QStringList m;
    for (const auto &l : h.all())
        for (const HighlighterAttribute &a : l->attributes())
            m << l->sectionName(a) + QStringLiteral(":%1%2%3%4:").arg(a.bold).arg(a.italic).arg(a.underline).arg(a.strikeOut) +
                     ColorToString(a.foreground) + QLatin1Char('/') + ColorToString(a.background);
    return m.join(QLatin1Char('|'));
}

// One entry per section ReadFileTypes returns, in the order it returns them, with the extension
// list it gives.
QString typesMeaning(const QString &path)
{
    QStringList m;
    for (const FileTypeList &t : ReadFileTypes(path))
        m << t.section + QLatin1Char('=') + t.exts;
    return m.join(QLatin1Char('|'));
}

// OK's writes of main.ini and filetypes.ini.
bool writeMainAndTypes(const KonfigModel &model, QString &failed)
{
    // Both files go into one batch so one commit covers both; on failure `failed` holds the path
    // of the file that could not be written, as AReadOnlyFileStopsAllWritesAndIsNamed checks.
    FileBatch batch;
    model.stageMainIni(batch);
    model.stageFileTypes(batch);
    return batch.commit(failed);
}

// One case of the parameterised round trip: the file to prepare, how to read its meaning and which
// KonfigModel stage method writes it back.
struct RoundTrip
{
    const char *name;
    QString file;
    QByteArray content;                // nullptr-like empty with `missing`: no file at all
    // When true the file is removed before loading, so the case covers OK on an absent file; a
    // null `content` with false leaves the fixture's own file as it is.
    bool missing;
    QString (*meaning)(const QString &);
    // Member pointer to this file's stage method, called as (model.*stage) so each case commits
    // only its own file.
    void (KonfigModel::*stage)(FileBatch &) const;
    std::vector<std::array<const char *, 3>> kept; // section, key, value the dialog must leave
};

class RoundTripTest : public KonfigTest, public ::testing::WithParamInterface<RoundTrip>
{
};

TEST_P(RoundTripTest, OkWithoutAChangeKeepsWhatEverySettingMeans)
{
    const RoundTrip &c = GetParam();
    // The file is prepared before host.load() so the host, and the model built from it, start from
    // this content.
    if (c.missing)
        folder.remove(c.file);
    else if (!c.content.isNull())
        folder.write(c.file, c.content);
    host.load();
    const QString path = folder.path() + c.file;
    // Taken before the model exists, so it is the loaders' view of the file as prepared.
    const QString before = c.meaning(path);

    KonfigModel model(host);
    FileBatch batch;
    (model.*c.stage)(batch);
    QString failed;
    ASSERT_TRUE(batch.commit(failed)) << failed.toStdString();

    EXPECT_EQ(c.meaning(path), before);
    const IniFile ini(path);
    for (const auto &k : c.kept)
        EXPECT_EQ(ini.ReadString(QString::fromLatin1(k[0]), QString::fromLatin1(k[1]), QStringLiteral("<none>")),
                  QString::fromLatin1(k[2]))
            << k[0] << " " << k[1];
}

const RoundTrip kRoundTrips[] = {
    {"main_default", kMainIni, QByteArray(), false, mainIniMeaning, &KonfigModel::stageMainIni, {}},
    {"main_missing", kMainIni, QByteArray(), true, mainIniMeaning, &KonfigModel::stageMainIni, {}},
    {"main_keys_missing", kMainIni, "[WIDOK]\r\nbuttons=1\r\n[GUTTER]\r\nshow=0\r\n", false, mainIniMeaning,
     &KonfigModel::stageMainIni, {}},
    {"main_RightTabs_and_unrelated", kMainIni,
     "; comment\r\n[WIDOK]\r\nRightTabs=1\r\nHIDEBARS=1\r\nmine=kept\r\n[OTHER]\r\nx=1\r\n[Gutter]\r\nColor=clBtnFace\r\n",
     false, mainIniMeaning, &KonfigModel::stageMainIni, {{{"WIDOK", "mine", "kept"}}, {{"OTHER", "x", "1"}}}},
    {"main_colour_numbers_and_none", kMainIni, "[GUTTER]\r\ncolor=clNone\r\nnrs=1\r\n[EDYTOR]\r\nfontsize=500\r\n", false,
     mainIniMeaning, &KonfigModel::stageMainIni, {}},
    {"main_colour_decimal", kMainIni, "[GUTTER]\r\ncolor=255\r\n[TABS]\r\ntv3=0\r\n", false, mainIniMeaning,
     &KonfigModel::stageMainIni, {}},
    {"fonts_default", kFontsIni, QByteArray(), false, fontsMeaning, &KonfigModel::stageFonts, {}},
    {"fonts_missing", kFontsIni, QByteArray(), true, fontsMeaning, &KonfigModel::stageFonts, {}},
    {"fonts_system_colours_and_unrelated", kFontsIni,
     "[Mine]\r\nkey=kept\r\n[HTML DocumentComment]\r\nBold=1\r\nFColor=clWindowText\r\nBGColor=clNone\r\n"
     "[CSS Comment]\r\nFColor=$00112233\r\nBGColor=clBtnFace\r\nItalic=1\r\n",
     false, fontsMeaning, &KonfigModel::stageFonts, {{{"Mine", "key", "kept"}}}},
    {"types_default", kTypesIni, QByteArray(), false, typesMeaning, &KonfigModel::stageFileTypes, {}},
    {"types_missing", kTypesIni, QByteArray(), true, typesMeaning, &KonfigModel::stageFileTypes, {}},
    {"types_keys_missing_and_unrelated", kTypesIni,
     "[TXT]\r\n[HTML]\r\nexts=*.htm;\r\nicon=3\r\n[MINE]\r\nexts=*.x;\r\n[PYTHON]\r\nother=1\r\n", false, typesMeaning,
     &KonfigModel::stageFileTypes, {{{"HTML", "icon", "3"}}, {{"MINE", "exts", "*.x;"}}, {{"PYTHON", "exts", "<none>"}}}},
};

// The case name becomes the test name, so names must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, RoundTripTest, ::testing::ValuesIn(kRoundTrips),
                         [](const auto &info) { return std::string(info.param.name); });

// Both sections exist but hold no keys, so each checked field must equal the loader's default.
TEST_F(KonfigTest, DialogDefaultsAreTheLoadersWhereMainIniLacksAKey)
{
    folder.write(kMainIni, "[WIDOK]\r\n[GUTTER]\r\n");
    host.load();
    const KonfigModel model(host);
    EXPECT_FALSE(model.settings.gutterNumbers);
    EXPECT_FALSE(model.settings.hideBars);
    EXPECT_TRUE(model.settings.hideMenus);
    EXPECT_TRUE(model.settings.hints);
    EXPECT_EQ(model.settings.gutterColor, clGray);
}

// The file spells the key RightTabs; the model reads it, and after writing only the lower-case
// spelling is left, with no mixed-case copy behind it.
TEST_F(KonfigTest, RightTabsIsWrittenInLowerCase)
{
    folder.write(kMainIni, "[WIDOK]\r\nRightTabs=1\r\n");
    host.load();
    KonfigModel model(host);
    EXPECT_TRUE(model.settings.rightTabs);
    QString failed;
    ASSERT_TRUE(writeMainAndTypes(model, failed));
    const QByteArray text = folder.read(kMainIni);
    EXPECT_TRUE(text.contains("righttabs=1")) << text.constData();
    EXPECT_FALSE(text.contains("RightTabs")) << text.constData();
}

TEST_F(KonfigTest, FileTypesListEverySectionInFileOrderWithTheDefaultForAMissingList)
{
    folder.write(kTypesIni, "[PHP]\r\nexts=*.php;\r\n[TXT]\r\n[mine]\r\nexts=*.m;\r\n");
    const KonfigModel model(host);
    QStringList shown;
    for (const KonfigFileType &t : model.fileTypes)
        shown << t.section + QLatin1Char('=') + t.exts;
    EXPECT_EQ(shown, QStringList({"PHP=*.php;", "TXT=*.???", "mine=*.m;"}));
}

// Index 1 and tab 6 are positions in the fixture's lists; the file reads look each value up under
// the key it is written to: GUTTER color, EDYTOR font, TABS tv6 and the exts of type 1's section.
TEST_F(KonfigTest, ChangedValuesReachTheFiles)
{
    KonfigModel model(host);
    model.settings.gutterColor = clRed;
    model.settings.editorFontName = QStringLiteral("Liberation Mono");
    model.settings.toolTabs[6] = false;
    model.fileTypes[1].exts = QStringLiteral("*.htm;*.xhtml;");
    QString failed;
    ASSERT_TRUE(writeMainAndTypes(model, failed));
    const IniFile main(folder.path() + kMainIni);
    EXPECT_EQ(main.ReadString("GUTTER", "color", ""), "clRed");
    EXPECT_EQ(main.ReadString("EDYTOR", "font", ""), "Liberation Mono");
    EXPECT_EQ(main.ReadString("TABS", "tv6", ""), "0");
    EXPECT_EQ(IniFile(folder.path() + kTypesIni).ReadString(model.fileTypes[1].section, "exts", ""), "*.htm;*.xhtml;");
}

// Each string from typedValues() is written into the text settings and the extensions of type 1,
// then a fresh model after reloading must read the same string back.
TEST_F(KonfigTest, EveryTypedValueReadsBackAsTyped)
{
    for (const QString &v : typedValues()) {
        KonfigModel model(host);
        model.settings.uilib = v;
        model.settings.filedlg = v;
        model.settings.editorFontName = v;
        model.settings.formFontName = v;
        model.fileTypes[1].exts = v;
        QString failed;
        ASSERT_TRUE(writeMainAndTypes(model, failed)) << failed.toStdString();
        // Makes the host see what was just written, so `back` reads the new values rather than
        // those of the first load.
        host.load();
        const KonfigModel back(host);
        EXPECT_EQ(back.settings.uilib, v);
        EXPECT_EQ(back.settings.filedlg, v);
        EXPECT_EQ(back.fileTypes[1].exts, v);
        // An empty font name is no font: the dialog shows and writes the default.
        const QString font = v.trimmed().isEmpty() ? DefaultFontName : v;
        EXPECT_EQ(back.settings.editorFontName, font);
        EXPECT_EQ(back.settings.formFontName, font);
    }
}

// Stored sizes outside the range are shown clamped, 100000 as MaxFontSize and 0 or -5 as
// MinFontSize, and the empty font name as DefaultFontName; OK then writes exactly those values, so
// what the dialog shows is what reaches the file.
TEST_F(KonfigTest, FontValuesAreShownAsTheyWillBeWritten)
{
    const struct
    {
        const char *stored;
        int size;
    } cases[] = {{"100000", MaxFontSize}, {"0", MinFontSize}, {"-5", MinFontSize}, {"12", 12}};
    for (const auto &c : cases) {
        folder.write(kMainIni, QByteArray("[EDYTOR]\r\nfont=\r\nfontsize=") + c.stored + "\r\nformfontsize=" + c.stored);
        host.load();
        const KonfigModel model(host);
        EXPECT_EQ(model.settings.editorFontSize, c.size) << c.stored;
        EXPECT_EQ(model.settings.formFontSize, c.size) << c.stored;
        EXPECT_EQ(model.settings.editorFontName, DefaultFontName);
        QString failed;
        ASSERT_TRUE(writeMainAndTypes(model, failed));
        const IniFile ini(folder.path() + kMainIni);
        EXPECT_EQ(ini.ReadInteger("EDYTOR", "fontsize", 0), c.size) << c.stored;
        EXPECT_EQ(ini.ReadString("EDYTOR", "font", ""), DefaultFontName);
    }
}

// OK writes every file or none: a file marked read-only is named and left as it is, and a later
// file that fails leaves the earlier ones as they were.
TEST_F(KonfigTest, AReadOnlyFileStopsAllWritesAndIsNamed)
{
    const QString main = folder.path() + kMainIni;
    const QString types = folder.path() + kTypesIni;
    const QByteArray mainBefore = folder.read(kMainIni);
    const QByteArray typesBefore = folder.read(kTypesIni);
    KonfigModel model(host);
    model.settings.uilib = QStringLiteral("inna");
    model.fileTypes[1].exts = QStringLiteral("*.x;");
    // Each file is locked in turn: the write must fail, name that file and leave both files byte
    // for byte as read before; permissions are restored at the end of each pass so the next pass
    // locks only one file.
    for (const QString &locked : {main, types}) {
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        QString failed;
        EXPECT_FALSE(writeMainAndTypes(model, failed));
        EXPECT_EQ(nativePath(failed), locked);
        EXPECT_EQ(folder.read(kMainIni), mainBefore);
        EXPECT_EQ(folder.read(kTypesIni), typesBefore);
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // filetypes.ini cannot be put in place (a folder stands in its way): main.ini stays as it was.
    QFile::remove(types);
    // mkpath leaves a folder holding x at the path of filetypes.ini, so that file cannot be
    // written, while main.ini, staged first, must come out unchanged.
    ASSERT_TRUE(QDir().mkpath(types + QStringLiteral("/x")));
    QString failed;
    EXPECT_FALSE(writeMainAndTypes(model, failed));
    EXPECT_EQ(nativePath(failed), types);
    EXPECT_EQ(folder.read(kMainIni), mainBefore);
}

// A colour text that names no colour does not stop the opening: the swatch shows the default.
TEST_F(KonfigTest, BadColourTextInMainIniShowsTheDefault)
{
    // grayish names no colour, so the model uses clGray, the same default it shows when the key is
    // missing.
    folder.write(kMainIni, "[GUTTER]\r\ncolor=grayish\r\n");
    const KonfigModel model(host);
    EXPECT_EQ(model.settings.gutterColor, clGray);
}

} // namespace

} // namespace zolvi::test
