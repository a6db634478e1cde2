// The window "Konfiguracja": page tree, page choice, OK and "Anuluj"/Esc.
#include "support/konfig/KonfigTestSupport.h"

#include "app/config/dialog/KonfigForm.h"
#include "app/config/dialog/KonfigModel.h"
#include "app/config/editors/MenuEditorPage.h"
#include "app/config/editors/ToolbarEditorPage.h"
#include "support/AccessibleTree.h"
#include "support/FilePermissions.h"
#include "support/ShownText.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <Qsci/qsciscintilla.h>

#include <functional>

namespace zolvi::test {

namespace {

// Every file below the INI and XML configuration folders, with its bytes.
QMap<QString, QByteArray> configFiles(const ProgramFolder &folder)
{
    QMap<QString, QByteArray> files;
    for (const char *dir : {"Data/config/INI", "Data/config/XML"})
        for (const QString &name : QDir(folder.path() + QString::fromLatin1(dir)).entryList(QDir::Files))
            files[name] = folder.read(QString::fromLatin1(dir) + QLatin1Char('/') + name);
    return files;
}

class KonfigFormTest : public KonfigTest
{
protected:
    MenuEditorPage *menuPage() { return form.findChild<MenuEditorPage *>(); }
    ToolbarEditorPage *toolbarPage() { return form.findChild<ToolbarEditorPage *>(); }
    // The multi-line field `name` of the page `page`, shown, emptied when `empty`, with the focus; null when
    // there is none to focus.
    QWidget *multiLineField(const char *page, const char *name, bool empty = false)
    {
        if (!form.selectNode(QString::fromUtf8(page)))
            return nullptr;
        auto *field = form.findChild<QWidget *>(QString::fromLatin1(name));
        auto *plain = qobject_cast<QPlainTextEdit *>(field);
        auto *source = qobject_cast<QsciScintilla *>(field);
        if (!plain && !source)
            return nullptr;
        if (empty && plain)
            plain->clear();
        if (empty && source)
            source->clear();
        field->setFocus();
        return QApplication::focusWidget() == field ? field : nullptr;
    }
    static QString textOf(const QWidget *field)
    {
        if (const auto *plain = qobject_cast<const QPlainTextEdit *>(field))
            return plain->toPlainText();
        return static_cast<const QsciScintilla *>(field)->text();
    }
    TKonfigForm form{host};
};

TEST_F(KonfigFormTest, WindowHoldsTheTreeOfTwoHeadingsAndTenPages)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Konfiguracja"));
    EXPECT_GE(form.width(), 682);
    EXPECT_GE(form.height(), 505);
    // On a 1024x768 screen at scale 1.5 (683x512 less the frame) the window can be smaller: the book scrolls.
    EXPECT_LE(form.minimumSizeHint().width(), 1024 * 2 / 3 - 8);
    EXPECT_LE(form.minimumSizeHint().height(), 768 * 2 / 3 - 32);
    ASSERT_EQ(form.KFTree->topLevelItemCount(), 2);
    QStringList nodes;
    for (int h = 0; h < 2; ++h) {
        QTreeWidgetItem *heading = form.KFTree->topLevelItem(h);
        EXPECT_EQ(TKonfigForm::imageIndex(heading), -1);
        nodes << heading->text(0);
        for (int p = 0; p < heading->childCount(); ++p) {
            EXPECT_EQ(TKonfigForm::imageIndex(heading->child(p)), 0);
            EXPECT_TRUE(form.pageByCaption(heading->child(p)->text(0))) << heading->child(p)->text(0).toStdString();
            nodes << heading->child(p)->text(0);
        }
    }
    EXPECT_EQ(nodes.join(QLatin1Char('|')),
              QStringLiteral("Główne|Widok|Menu|Paski narzędziowe|Czcionki|Integracja z systemem|"
                             "Języki|Opcje HTML|Znaczniki HTML|Szablony kodu|Szablony dokumentów|Rozszerzenia"));
    EXPECT_EQ(form.KFBook->count(), 10);
    EXPECT_EQ(form.currentPage(), form.KFBook->widget(0));
    EXPECT_EQ(form.KFTree->currentItem()->text(0), QStringLiteral("Widok"));
}

// The book scrolls on a low screen only as far as the page shown needs, not as the tallest page does.
TEST_F(KonfigFormTest, BookIsAsTallAsItsShownPage)
{
    QList<int> heights;
    for (const char *node : {"Menu", "Integracja z systemem", "Widok"}) {
        ASSERT_TRUE(form.selectNode(QString::fromUtf8(node))) << node;
        EXPECT_EQ(form.KFBook->minimumSizeHint().height(), form.currentPage()->minimumSizeHint().height()) << node;
        heights << form.KFBook->minimumSizeHint().height();
    }
    EXPECT_NE(heights.first(), heights.last());
}

TEST_F(KonfigFormTest, PageFoundByCaptionWithoutRegardToCasePolishLettersIncluded)
{
    QWidget *page = form.pageByCaption(QStringLiteral("SZABLONY DOKUMENTÓW"));
    ASSERT_TRUE(page);
    EXPECT_EQ(form.pageByCaption(QStringLiteral("szablony dokumentów")), page);
    EXPECT_EQ(form.pageByCaption(QStringLiteral("Paski Narzędziowe")), form.pageByCaption(QStringLiteral("PASKI NARZĘDZIOWE")));
    EXPECT_EQ(form.pageByCaption(QStringLiteral("Szablony")), nullptr);
}

TEST_F(KonfigFormTest, ChoosingANodeShowsItsPageAndAHeadingItsFirstPage)
{
    const struct
    {
        const char *node, *shownNode;
    } cases[] = {
        {"Języki", "Opcje HTML"},
        {"Rozszerzenia", "Rozszerzenia"},
        {"Główne", "Widok"},
        {"Szablony dokumentów", "Szablony dokumentów"},
        {"Integracja z systemem", "Integracja z systemem"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.node);
        ASSERT_TRUE(form.selectNode(QString::fromUtf8(c.node)));
        const QString shown = QString::fromUtf8(c.shownNode);
        EXPECT_EQ(form.KFTree->currentItem()->text(0), shown);
        EXPECT_EQ(form.KFLabel->text(), shown);
        EXPECT_EQ(form.currentPage(), form.pageByCaption(shown.toUpper()));
    }
}

// Each page as a screen reader and a keyboard user meet it: every control named, no name and no Alt key
// twice, every field reached by the key of its label. The menu and toolbar pages are seen with a toolbar,
// a button and a menu item chosen.
TEST_F(KonfigFormTest, EveryPageNamesItsControlsAndGivesEachFieldAKey)
{
    form.show();
    MenuEditorPage *menus = menuPage();
    ToolbarEditorPage *toolbars = toolbarPage();
    ASSERT_TRUE(menus && toolbars);
    auto chooseFirstLeaf = [](QTreeWidget *tree, int depth) {
        QTreeWidgetItem *node = tree->topLevelItem(0);
        for (int d = 0; node && d < depth; ++d)
            node = node->child(0);
        tree->setCurrentItem(node);
        return node != nullptr;
    };
    const struct
    {
        const char *page;
        std::function<bool()> choose;
    } cases[] = {
        {"Widok", nullptr},
        {"Menu", [&] { return chooseFirstLeaf(menus->tree(), 1); }},
        {"Paski narzędziowe", [&] { return chooseFirstLeaf(toolbars->tree(), 0); }},
        {"Paski narzędziowe", [&] { return chooseFirstLeaf(toolbars->tree(), 1); }},
        {"Czcionki", nullptr},
        {"Integracja z systemem", nullptr},
        {"Opcje HTML", nullptr},
        {"Znaczniki HTML", nullptr},
        {"Szablony kodu", nullptr},
        {"Szablony dokumentów", nullptr},
        {"Rozszerzenia", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(form.selectNode(QString::fromUtf8(c.page)));
        if (c.choose) {
            ASSERT_TRUE(c.choose());
        }
        EXPECT_EQ(test::UnnamedControls(&form), QStringList());
        EXPECT_EQ(test::SameNamedControls(&form), QStringList());
        EXPECT_EQ(test::LabelsWithoutMnemonic(&form), QStringList());
        EXPECT_EQ(test::SameMnemonics(&form), QStringList());
    }
}

// Alt with the letter of a hidden field (the entry's "Hint" while a group or a toolbar is chosen) types
// nothing into the focused caption, and OK writes the files as they were.
TEST_F(KonfigFormTest, AHiddenFieldsAltKeyTypesNothing)
{
    const auto before = configFiles(folder);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    MenuEditorPage *menus = menuPage();
    ToolbarEditorPage *toolbars = toolbarPage();
    ASSERT_TRUE(menus && toolbars);
    const struct
    {
        const char *page;
        QTreeWidget *tree;
        Qt::Key captionKey; // the caption's own Alt key
        const char *caption;
    } cases[] = {{"Menu", menus->tree(), Qt::Key_N, "KFMenuText"},
                 {"Paski narzędziowe", toolbars->tree(), Qt::Key_P, "kfTbCaption"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(form.selectNode(QString::fromUtf8(c.page)));
        c.tree->setCurrentItem(c.tree->topLevelItem(0)); // a group, a toolbar: no hint of its own
        auto *caption = form.findChild<QLineEdit *>(QString::fromLatin1(c.caption));
        ASSERT_TRUE(caption);
        const QString text = caption->text();
        QTest::keyClick(&form, c.captionKey, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), caption);
        QTest::keyClick(caption, Qt::Key_H, Qt::AltModifier);
        QTest::keyClick(caption, Qt::Key_X, Qt::AltModifier); // no Alt key of the page at all
        EXPECT_EQ(caption->text(), text);
        EXPECT_EQ(QApplication::focusWidget(), caption);
    }
    form.btnOK->click();
    const auto after = configFiles(folder);
    EXPECT_EQ(after.value(QStringLiteral("mainmenu.xml")), before.value(QStringLiteral("mainmenu.xml")));
    EXPECT_EQ(after.value(QStringLiteral("toolbars.xml")), before.value(QStringLiteral("toolbars.xml")));
}

// What a screen reader reads on each page of "Konfiguracja" is Polish words: the icon choices are named,
// the trees' columns too.
TEST_F(KonfigFormTest, ScreenReaderReadsWordsOnEveryPage)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    host.icons = {QIcon(picture), QIcon(picture)}; // the icon choices are named too
    TKonfigForm withIcons(host);
    withIcons.show();
    // The tag schemes are named by their folders ("5"): read as the user named them.
    const QStringList schemes = QDir(folder.path() + QStringLiteral("Data/Typy/HTML/Wersje")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (QTreeWidgetItemIterator it(withIcons.KFTree); *it; ++it) {
        SCOPED_TRACE((*it)->text(0).toStdString());
        ASSERT_TRUE(withIcons.selectNode((*it)->text(0)));
        EXPECT_EQ(test::UnreadableNames(&withIcons, schemes), QStringList());
    }
    // A button's fields show once a button is chosen.
    auto *toolbars = withIcons.findChild<ToolbarEditorPage *>();
    ASSERT_TRUE(toolbars && withIcons.selectNode(QStringLiteral("Paski narzędziowe")));
    toolbars->tree()->setCurrentItem(toolbars->tree()->topLevelItem(0)->child(0));
    EXPECT_EQ(test::UnreadableNames(&withIcons), QStringList());
}

// Alt with a letter types nothing into the multi-line fields either: the start text, a code template, a
// tag's description and the preview of the syntax colours keep what was typed around the keys, and
// "Zapisz" stores that.
TEST_F(KonfigFormTest, AltLettersTypeNothingIntoMultiLineFields)
{
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto *startKinds = form.findChild<QListWidget *>(QStringLiteral("KFST_Lista"));
    ASSERT_TRUE(startKinds);
    startKinds->setCurrentRow(0); // TXT
    const QList<Qt::Key> issueKeys = {Qt::Key_N, Qt::Key_X, Qt::Key_P};
    const struct
    {
        const char *page;
        const char *field;
        QList<Qt::Key> altKeys; // letters that are no key of a field shown on the page
    } cases[] = {{"Szablony dokumentów", "KFST_Text", issueKeys},
                 {"Szablony kodu", "kfsbl_content", issueKeys},
                 {"Znaczniki HTML", "mmKFHTMLText", {Qt::Key_N, Qt::Key_X, Qt::Key_Q}},
                 {"Czcionki", "KFEd1", issueKeys}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        QWidget *field = multiLineField(c.page, c.field, true);
        ASSERT_TRUE(field);
        QTest::keyClicks(field, QStringLiteral("abc"));
        for (Qt::Key key : c.altKeys)
            QTest::keyClick(field, key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), field);
        QTest::keyClick(field, Qt::Key_D);
        EXPECT_EQ(textOf(field), QStringLiteral("abcd"));
    }
    form.findChild<QPushButton *>(QStringLiteral("RxSpeedButton16"))->click();
    EXPECT_EQ(folder.read("Data/StartText/TXT.txt"), "abcd\r\n");
}

// The preview of the syntax colours is a sample: Tab and Shift+Tab go on to the next and previous control
// as from any field of one line. Ctrl+Tab and Ctrl+Shift+Tab leave every multi-line field, which keeps
// Tab for its text. A key that leaves types nothing.
TEST_F(KonfigFormTest, TabKeysLeaveThePreviewAndCtrlTabEveryMultiLineField)
{
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const struct
    {
        const char *page;
        const char *field;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool leaves;
    } cases[] = {{"Czcionki", "KFEd1", Qt::Key_Tab, Qt::NoModifier, true},
                 {"Czcionki", "KFEd1", Qt::Key_Backtab, shift, true},
                 {"Czcionki", "KFEd1", Qt::Key_Tab, ctrl, true},
                 {"Czcionki", "KFEd1", Qt::Key_Backtab, ctrl | shift, true},
                 {"Szablony dokumentów", "KFST_Text", Qt::Key_Tab, ctrl, true},
                 {"Szablony dokumentów", "KFST_Text", Qt::Key_Backtab, ctrl | shift, true},
                 {"Szablony dokumentów", "KFST_Text", Qt::Key_Tab, Qt::NoModifier, false},
                 {"Szablony kodu", "kfsbl_content", Qt::Key_Tab, ctrl, true},
                 {"Znaczniki HTML", "mmKFHTMLText", Qt::Key_Tab, ctrl, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.page) + ", key " + std::to_string(c.key) + ", modifiers " +
                     std::to_string(int(c.modifiers)));
        QWidget *field = multiLineField(c.page, c.field);
        ASSERT_TRUE(field);
        const auto text = [field] { return textOf(field); };
        const QString before = text();
        QTest::keyClick(field, c.key, c.modifiers);
        if (c.leaves) {
            EXPECT_NE(QApplication::focusWidget(), field);
            EXPECT_EQ(text(), before);
        } else {
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(text().count(QLatin1Char('\t')), before.count(QLatin1Char('\t')) + 1);
        }
        EXPECT_TRUE(form.isVisible());
    }
}

// The popups of the menu and toolbar trees open from the keyboard at the chosen entry. Each is a menu of
// its tree, which a screen reader announces under a name of its own.
TEST_F(KonfigFormTest, TreePopupsOpenWithShiftF10AndTheMenuKey)
{
    form.show();
    MenuEditorPage *menus = menuPage();
    ToolbarEditorPage *toolbars = toolbarPage();
    ASSERT_TRUE(menus && toolbars);
    QKeyEvent shiftF10(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
    const struct
    {
        const char *page;
        QTreeWidget *tree;
        QEvent *event;
        const char *firstEntry;
        const char *name;
    } cases[] = {{"Menu", menus->tree(), &shiftF10, "Dodaj pozycję", "Polecenia pozycji menu"},
                 {"Menu", menus->tree(), &menuKey, "Dodaj pozycję", "Polecenia pozycji menu"},
                 {"Paski narzędziowe", toolbars->tree(), &shiftF10, "Dodaj pasek", "Polecenia pasków narzędziowych"},
                 {"Paski narzędziowe", toolbars->tree(), &menuKey, "Dodaj pasek", "Polecenia pasków narzędziowych"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(form.selectNode(QString::fromUtf8(c.page)));
        c.tree->setCurrentItem(c.tree->topLevelItem(0));
        QString first;
        QString name;
        bool ofTree = false;
        QTimer::singleShot(0, [&] {
            if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                first = popup->actions().value(0) ? popup->actions().value(0)->text() : QString();
                QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(popup);
                name = spoken ? spoken->text(QAccessible::Name) : QString();
                ofTree = popup->parentWidget() == c.tree;
                popup->close();
            }
        });
        QApplication::sendEvent(c.tree, c.event);
        QTest::qWait(10);
        EXPECT_EQ(first, QString::fromUtf8(c.firstEntry));
        EXPECT_EQ(name, QString::fromUtf8(c.name));
        EXPECT_TRUE(ofTree);
    }
}

TEST_F(KonfigFormTest, KeyReleaseInTheTreeChoosesThePage)
{
    form.KFTree->setCurrentItem(form.KFTree->topLevelItem(1)->child(2));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(form.KFTree, &release);
    EXPECT_EQ(form.KFLabel->text(), QStringLiteral("Szablony kodu"));
    EXPECT_EQ(form.currentPage(), form.pageByCaption(QStringLiteral("SZABLONY KODU")));
}

TEST_F(KonfigFormTest, EscAndAnulujWriteNothingAndDoNotReload)
{
    const auto before = configFiles(folder);
    form.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&form, &esc);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());

    TKonfigForm second(host);
    second.show();
    second.BtnAnuluj->click();
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(configFiles(folder), before);
    EXPECT_EQ(host.reloads, 0);
}

TEST_F(KonfigFormTest, OkWritesTheFilesReloadsAndCloses)
{
    folder.remove(QStringLiteral("Data/config/INI/main.ini"));
    form.show();
    form.btnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(host.reloads, 1);
    EXPECT_FALSE(folder.read(QStringLiteral("Data/config/INI/main.ini")).isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(KonfigFormTest, UnwritableMainIniIsReportedAndTheDialogStaysOpen)
{
    // A folder in the file's place: no write can replace it, whoever runs the test.
    const QString ini = folder.path() + QStringLiteral("Data/config/INI/main.ini");
    folder.remove(QStringLiteral("Data/config/INI/main.ini"));
    ASSERT_TRUE(QDir().mkpath(ini));
    folder.write(QStringLiteral("Data/config/INI/filetypes.ini"), "[HTML]\r\nexts=*.htm;\r\n");
    const QString fonts = QStringLiteral("Data/config/INI/fonts.ini");
    folder.write(fonts, "[HTML Comment]\r\nBold=1\r\n");
    TKonfigForm blocked(host);
    blocked.model().fileTypes[0].exts = QStringLiteral("*.x;");
    blocked.show();
    blocked.btnOK->click();
    EXPECT_TRUE(blocked.isVisible());
    EXPECT_EQ(host.reloads, 0);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("main.ini"))) << messages.shown[0].text.toStdString();
    // No file is written, neither before main.ini nor after it.
    EXPECT_EQ(folder.read(QStringLiteral("Data/config/INI/filetypes.ini")), QByteArray("[HTML]\r\nexts=*.htm;\r\n"));
    EXPECT_EQ(folder.read(fonts), QByteArray("[HTML Comment]\r\nBold=1\r\n"));
}

// At the dialog's opening size the tag-scheme chooser and the toolbar tree show their names whole.
TEST_F(KonfigTest, SchemeChooserAndToolbarTreeShowWholeNames)
{
    TKonfigForm form(host);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // The shipped schemes have short names; one added in the open dialog has a long one.
    ASSERT_TRUE(form.selectNode(QStringLiteral("Znaczniki HTML")));
    auto *schemes = form.findChild<QComboBox *>(QStringLiteral("cbKFTagSchemes"));
    ASSERT_TRUE(schemes);
    const QString scheme = QString::fromUtf8("Schemat \"ż\" <x> & y");
    schemes->addItem(scheme);
    schemes->setCurrentIndex(schemes->findText(scheme));
    QStyleOptionComboBox option;
    option.initFrom(schemes);
    option.currentText = scheme;
    const QRect field = schemes->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, schemes);
    EXPECT_GE(field.width(), schemes->fontMetrics().horizontalAdvance(scheme)) << schemes->width();

    ASSERT_TRUE(form.selectNode(QStringLiteral("Paski narzędziowe")));
    auto *page = form.findChild<ToolbarEditorPage *>();
    ASSERT_TRUE(page);
    QTreeWidget *tree = page->tree();
    QCoreApplication::processEvents();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QRect row = tree->visualItemRect(*it);
        const int textEnd = row.left() + tree->iconSize().width()
                            + tree->fontMetrics().horizontalAdvance((*it)->text(0));
        EXPECT_LE(textEnd, tree->viewport()->width()) << (*it)->text(0).toStdString();
    }
}

// Failure texts name the file by its real path ("Data", not "data") and say why, in Polish with "/"
// paths, as plain text.
TEST_F(KonfigTest, FailureTextsNameTheRealFileAndTheReason)
{
    const QString ini = folder.path() + QStringLiteral("Data/config/INI/");
    const QString xml = folder.path() + QStringLiteral("Data/config/XML/");
    const auto lockFolder = [&](bool locked) {
        const auto open = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
        QFile::setPermissions(ini, locked ? open : open | QFile::WriteOwner);
    };
    const auto okMessage = [&] {
        TKonfigForm form(host);
        form.show();
        form.btnOK->click();
        EXPECT_TRUE(form.isVisible());
        return messages.shown.isEmpty() ? QString() : messages.shown.last().text;
    };
    const struct
    {
        const char *what;
        std::function<QString()> text;
        QString expected;
    } cases[] = {
        {"main.ini marked read-only",
         [&] {
             QFile::setPermissions(ini + "main.ini", QFile::ReadOwner | QFile::ReadOther);
             const QString text = okMessage();
             QFile::setPermissions(ini + "main.ini", QFile::ReadOwner | QFile::WriteOwner);
             return text;
         },
         "Nie mogę zapisać pliku „" + ini + "main.ini”: plik jest tylko do odczytu."},
        {"INI files in a folder that takes no file (fonts.ini is the first written)",
         [&] {
             folder.remove(QStringLiteral("Data/config/INI/main.ini"));
             lockFolder(true);
             QString text;
             {
                 FilePermissions asUser(folder.path());
                 text = okMessage();
             }
             lockFolder(false);
             return text;
         },
         "Nie mogę utworzyć pliku „" + ini + "fonts.ini”: brak uprawnień."},
        {"the Menu page's label for a menu file that is not there",
         [&] {
             folder.remove(QStringLiteral("Data/config/XML/mainmenu.xml"));
             TKonfigForm form(host);
             return shownText(form.findChild<QLabel *>(QStringLiteral("KFMenuMessage")));
         },
         "Błąd 2:Nie mogę otworzyć pliku „" + folder.path() + "Data/config/XML/mainmenu.xml”: plik lub katalog nie istnieje."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.text(), c.expected) << c.what;
}

} // namespace

} // namespace zolvi::test
