// The picture chooser's window in-process: file list and filters, clicks on pictures, keys, the
// preview's tiling; messages answered by a fake.
#include "support/picture/PictureFiles.h"
#include "support/dialogs/DialogDriver.h"
#include "addons/picture/LumbraModel.h"
#include "addons/picture/PicForm.h"
#include "addons/picture/TileImage.h"
#include "platform/desktop/Desktop.h"
#include "support/AccessibleTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QListWidget>
#include <QMouseEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>
#include <QAccessible>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zolvi::lumbra;
using namespace testing_pictures;
using testing_dialogs::keyUp;

namespace {

// Records every prompt in the test's list instead of showing it; information is stored as caption
// and text joined by "|".
struct FakePrompts : PicPrompts
{
    explicit FakePrompts(QStringList &shown) : messages(shown) {}
    void showMessage(QWidget *, const QString &text) override { messages << text; }
    void information(QWidget *, const QString &caption, const QString &text) override
    {
        messages << caption + "|" + text;
    }
    // Holds a reference to the fixture's list. messages is declared before form, so the form is
    // destroyed first and never writes to a dead list.
    QStringList &messages;
};

class PicFormTest : public ::testing::Test
{
protected:
    // The folder holds two real pictures, a .jpg that is not JPEG data, a text file and an empty
    // subfolder "pod", so filters, failed reads and folder changes can all be checked.
    void SetUp() override
    {
        testing_dialogs::app();
        folder = dir.path() + "/";
        writeJpeg(folder + "a.jpg", 8, 6, Qt::red);
        writeGif(folder + "b.gif", 4, 3);
        writeBytes(folder + "broken.jpg", "nie jpeg");
        writeBytes(folder + "notes.txt", "x");
        ASSERT_TRUE(QDir().mkpath(folder + "pod"));
        form = std::make_unique<TPicForm>(nullptr, std::make_unique<FakePrompts>(messages), folder);
        QObject::connect(form.get(), &QDialog::finished, [this](int) { ++closes; });
    }

    // This is the same pair the list's click drives: select, then handle the click. It fails if
    // the name is not listed under the current filter.
    void click(const QString &name)
    {
        ASSERT_TRUE(form->selectFile(name)) << name.toStdString();
        form->FileList1Click();
    }

    QTemporaryDir dir;
    QString folder;
    QStringList messages;
    std::unique_ptr<TPicForm> form;
    int closes = 0;
};

} // namespace

TEST_F(PicFormTest, OpensAtTheGivenFolderAndFiltersTheList)
{
    EXPECT_EQ(form->windowTitle(), "Wybierz grafikę: ");
    EXPECT_EQ(form->size(), QSize(696, 478));
    EXPECT_EQ(form->currentFolder(), folder);
    // broken.jpg is listed by its extension although its content is not a picture; notes.txt is
    // not listed under the default filter.
    EXPECT_EQ(form->fileNames(), QStringList({"a.jpg", "b.gif", "broken.jpg"}));
    // Each filter is chosen by its text. "BMP" lists nothing here, "Wszystkie pliki" adds the text
    // file, and returning to "JPG" lists both .jpg files.
    const struct { const char *filter; QStringList names; } cases[] = {
        {"GIF", {"b.gif"}},
        {"BMP", {}},
        {"Wszystkie pliki", {"a.jpg", "b.gif", "broken.jpg", "notes.txt"}},
        {"JPG", {"a.jpg", "broken.jpg"}},
    };
    for (const auto &c : cases) {
        form->FilterComboBox1->setCurrentIndex(form->FilterComboBox1->findText(c.filter));
        EXPECT_EQ(form->fileNames(), c.names) << c.filter;
    }
    form->setFolder(folder + "pod");
    // A folder given without a trailing slash is reported with one.
    EXPECT_EQ(form->currentFolder(), folder + "pod/");
    EXPECT_TRUE(form->fileNames().isEmpty());

    // With no folder, or with a folder that does not exist, the chooser starts at the home folder.
    TPicForm atHome(nullptr, std::make_unique<FakePrompts>(messages));
    EXPECT_EQ(atHome.currentFolder(), QDir::homePath() + "/");
    TPicForm missing(nullptr, std::make_unique<FakePrompts>(messages), folder + "nie-ma");
    EXPECT_EQ(missing.currentFolder(), QDir::homePath() + "/");
}

// Started with a folder deep down, the tree shows that folder open, chosen and in its view.
TEST_F(PicFormTest, TheStartFolderIsOpenChosenAndInView)
{
    // Non-ASCII folder names check that the path reaches the tree intact; "dalej" gives the start
    // folder exactly one child.
    const QString deep = folder + "pod/głęboko/niżej";
    ASSERT_TRUE(QDir().mkpath(deep + "/dalej"));
    TPicForm at(nullptr, std::make_unique<FakePrompts>(messages), deep);
    at.show();
    QTreeView *tree = at.DirTree1;
    const auto node = [&] { return tree->currentIndex(); };
    ASSERT_EQ(at.currentFolder(), deep + "/");
    ASSERT_TRUE(node().isValid());
    EXPECT_EQ(node().data(QFileSystemModel::FilePathRole).toString(), deep);
    // In view: its row inside the tree's viewport, and its sub-folder listed under it.
    const auto inView = [&] {
        const QRect row = tree->visualRect(node());
        return !row.isEmpty() && tree->viewport()->rect().contains(row.center());
    };
    // The file system model fills asynchronously, so expansion, scrolling and the child count are
    // waited for, up to 20 seconds.
    EXPECT_TRUE(QTest::qWaitFor(inView, 20000)) << tree->visualRect(node()).y();
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree->model()->rowCount(node()) == 1; }, 20000));
    EXPECT_TRUE(tree->isExpanded(node()));
    EXPECT_TRUE(inView());
    EXPECT_TRUE(tree->selectionModel()->isSelected(node()));
}

// The progress bar reads as a bar: thinner than a field, never in the empty state of no value.
TEST_F(PicFormTest, ProgressBarIsAThinBar)
{
    form->show();
    QLineEdit field;
    // Twice the bar's height must stay below a line edit's height hint plus 2 pixels.
    EXPECT_LT(form->ProgressBar1->height() * 2, field.sizeHint().height() + 2);
    // A value equal to the minimum, rather than below it, keeps the bar out of its reset, no-value
    // state.
    EXPECT_EQ(form->ProgressBar1->value(), form->ProgressBar1->minimum());
    EXPECT_EQ(form->ProgressBar1->accessibleName(), QStringLiteral("Postęp"));
}

// The OK button and the Return key take the same path when nothing is chosen: a message, no close,
// and OK left false.
TEST_F(PicFormTest, OkBeforeAnyClickIsRefused)
{
    form->SpeedButton1Click();
    keyUp(form->FileList1, Qt::Key_Return);
    EXPECT_EQ(messages, QStringList({"Nie wybrałeś obrazka!", "Nie wybrałeś obrazka!"}));
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(form->OK);
}

// A message box closes on the key's press; its release then reaches the chooser, which must not act.
TEST_F(PicFormTest, KeyReleasesWhosePressWentElsewhereAreIgnored)
{
    // Each event is a release with no matching press on the chooser, as when a message box
    // consumed the press.
    const auto releaseOnly = [this](int key) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(form->FileList1, &release);
    };
    keyUp(form->FileList1, Qt::Key_Return); // "Nie wybrałeś obrazka!"
    // None of these releases may act: no second message, no close, and F3 does not turn tiling on.
    for (int key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_F3})
        releaseOnly(key);
    EXPECT_EQ(messages, QStringList{"Nie wybrałeś obrazka!"});
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(form->cbTiled->isChecked());

    click("broken.jpg"); // "Nie mogę wyświetlić grafiki...", closed with Enter
    releaseOnly(Qt::Key_Return);
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(form->OK);
    keyUp(form->FileList1, Qt::Key_Return); // a whole key press of the chooser's own accepts
    EXPECT_TRUE(form->OK);
    EXPECT_EQ(closes, 1);
}

// Every control must have a name, and no two may share one; the filter box must expose "Rodzaj
// plików" as its accessible name.
TEST_F(PicFormTest, EveryControlIsNamedOnceAndTabReachesOkAndAnuluj)
{
    form->show();
    EXPECT_EQ(zolvi::test::UnnamedControls(form.get()), QStringList());
    EXPECT_EQ(zolvi::test::SameNamedControls(form.get()), QStringList());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->FilterComboBox1)->text(QAccessible::Name),
              QStringLiteral("Rodzaj plików"));
    // Tab from the filter box: OK, then "Anuluj".
    QStringList reached;
    // Walks the focus chain from the filter box, counting only widgets that are visible in the
    // form and accept Tab focus, until two are found.
    for (QWidget *w = form->FilterComboBox1->nextInFocusChain(); reached.size() < 2; w = w->nextInFocusChain())
        if (w->isVisibleTo(form.get()) && w->focusPolicy() & Qt::TabFocus)
            reached << w->objectName();
    EXPECT_EQ(reached, QStringList({"SpeedButton1", "SpeedButton2"}));
}

TEST_F(PicFormTest, ClickShowsThePictureAndEnterAccepts)
{
    click("a.jpg");
    EXPECT_EQ(form->windowTitle(), "Wybierz grafikę: " + folder + "a.jpg");
    EXPECT_EQ(form->ChosenPath, folder + "a.jpg");
    EXPECT_EQ(form->Image1->Picture().size(), QSize(8, 6));
    EXPECT_EQ(form->lbInfo->text(), "Szer: 8 Wys: 6 Rozmiar: 1 KB");
    EXPECT_TRUE(messages.isEmpty());

    // Arrow keys in the list show the file they move to.
    keyUp(form->FileList1, Qt::Key_Down);
    EXPECT_EQ(form->ChosenPath, folder + "b.gif");
    EXPECT_EQ(form->lbInfo->text(), "Szer: 4 Wys: 3 Rozmiar: 1 KB");

    // The keypad Enter key accepts like Return and keeps the file the arrow moved to.
    keyUp(form->FileList1, Qt::Key_Enter);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(form->OK);
    EXPECT_EQ(form->ChosenPath, folder + "b.gif");
}

// The window's title names the picture as its file is named, "[*]" included.
TEST_F(PicFormTest, TitleShowsTheFileNameAsWritten)
{
    // Qt treats "[*]" in a window title as the modified-state placeholder. The native window's
    // title is compared, so these names must appear exactly as written.
    const QStringList names{QStringLiteral("[*] & [*][*].gif"), QStringLiteral("x[*].gif")};
    for (const QString &name : names)
        ASSERT_TRUE(QFile::copy(folder + "b.gif", folder + name));
    // The form is rebuilt so the files copied above are listed.
    form = std::make_unique<TPicForm>(nullptr, std::make_unique<FakePrompts>(messages), folder);
    form->show();
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        click(name);
        EXPECT_EQ(form->windowHandle()->title(), "Wybierz grafikę: " + folder + name);
    }
}

TEST_F(PicFormTest, DamagedPictureIsReportedOnTheClickAndOkStillAcceptsIt)
{
    click("b.gif");
    click("broken.jpg");
    EXPECT_EQ(messages, QStringList{"Nie mogę wyświetlić grafiki. Być może plik jest uszkodzony."});
    // A failed read keeps the earlier 4×3 preview but clears the info label; the title still names
    // the damaged file, and OK accepts it.
    EXPECT_EQ(form->Image1->Picture().size(), QSize(4, 3)); // the preview keeps its picture
    EXPECT_EQ(form->lbInfo->text(), ""); // not the size of the picture before
    EXPECT_EQ(form->windowTitle(), "Wybierz grafikę: " + folder + "broken.jpg");
    form->SpeedButton1->click();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(form->OK);
    EXPECT_EQ(form->ChosenPath, folder + "broken.jpg");

    // The same through "Wszystkie pliki": a text file is no picture but can be chosen.
    messages.clear();
    TPicForm all(nullptr, std::make_unique<FakePrompts>(messages), folder);
    all.FilterComboBox1->setCurrentIndex(4);
    all.selectFile("notes.txt");
    all.FileList1Click();
    // The message quotes the file's full path.
    EXPECT_EQ(messages, QStringList{"Nie mogę odczytać pliku \"" + folder +
                                    "notes.txt\": nie jest to grafika w żadnym z obsługiwanych formatów."});
    EXPECT_TRUE(all.chosen());
}

// A PNG is listed under "Grafika" and shown under every filter that lists it.
TEST_F(PicFormTest, PngIsListedAndShownUnderGrafikaAndWszystkiePliki)
{
    QImage png(5, 7, QImage::Format_RGB32);
    png.fill(Qt::green);
    ASSERT_TRUE(png.save(folder + "obraz.png", "PNG"));
    // Re-reading the folder makes obraz.png appear even under the default filter.
    form->setFolder(folder);
    EXPECT_EQ(form->fileNames(), QStringList({"a.jpg", "b.gif", "broken.jpg", "obraz.png"}));
    for (const char *filter : {"Grafika", "Wszystkie pliki"}) {
        SCOPED_TRACE(filter);
        form->FilterComboBox1->setCurrentIndex(form->FilterComboBox1->findText(filter));
        // Clicking b.gif first changes the preview, so the 5×7 size can only come from the PNG
        // being read.
        click("b.gif");
        click("obraz.png");
        EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
        EXPECT_EQ(form->Image1->Picture().size(), QSize(5, 7));
        EXPECT_EQ(form->lbInfo->text(), "Szer: 5 Wys: 7 Rozmiar: 1 KB");
    }
}

TEST_F(PicFormTest, OnlyRegularFilesAreListed)
{
    // A FIFO would hang the window when opened; it is neither listed nor read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "kolejka.jpg").constData(), 0600), 0);
    TPicForm again(nullptr, std::make_unique<FakePrompts>(messages), folder);
    // kolejka.jpg is left out despite its .jpg extension, both here and under the filter at index
    // 4.
    EXPECT_EQ(again.fileNames(), QStringList({"a.jpg", "b.gif", "broken.jpg"}));
    again.FilterComboBox1->setCurrentIndex(4);
    EXPECT_FALSE(again.fileNames().contains("kolejka.jpg"));
}

TEST_F(PicFormTest, EscapeAndAnulujCloseWithoutOk)
{
    click("a.jpg");
    // Escape closes without OK even after a file was chosen.
    keyUp(form->DirTree1, Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(form->OK);

    TPicForm other(nullptr, std::make_unique<FakePrompts>(messages), folder);
    // The second form feeds the same counter, so its "Anuluj" brings closes to 2.
    QObject::connect(&other, &QDialog::finished, [this](int) { ++closes; });
    other.SpeedButton2->click();
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(other.OK);
}

TEST_F(PicFormTest, TilingKeys)
{
    // F2 before a file was chosen changes nothing visible.
    keyUp(form->FileList1, Qt::Key_F3);
    // Tiling starts unchecked, so this F3 turns it on, in both the check box and the preview.
    EXPECT_TRUE(form->cbTiled->isChecked());
    EXPECT_TRUE(form->Image1->TileImage());
    keyUp(form->FileList1, Qt::Key_F2);
    EXPECT_TRUE(form->cbTiled->isChecked());
    EXPECT_TRUE(form->Image1->TileImage());
    EXPECT_FALSE(form->cbStretch->isVisible());

    // F3 sent to the form itself works too, and it toggles tiling back off.
    keyUp(form.get(), Qt::Key_F3);
    EXPECT_FALSE(form->cbTiled->isChecked());
    EXPECT_FALSE(form->Image1->TileImage());

    click("a.jpg");
    keyUp(form->FileList1, Qt::Key_F3);
    ASSERT_TRUE(form->Image1->TileImage());
    keyUp(form->FileList1, Qt::Key_F2); // after a choice: tiling off
    EXPECT_FALSE(form->cbTiled->isChecked());
    EXPECT_FALSE(form->Image1->TileImage());
    EXPECT_EQ(closes, 0);
}

TEST_F(PicFormTest, DoubleClickOpensNothing)
{
    zolvi::FakeDesktop desktop;
    zolvi::setDesktop(&desktop);
    form->show();
    ASSERT_TRUE(form->selectFile("a.jpg"));
    QWidget *viewport = form->FileList1->viewport();
    const QPoint at = form->FileList1->visualItemRect(form->FileList1->item(0)).center();
    // Press, release, double-click, release: the event order of a real double-click on the first
    // item.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    EXPECT_EQ(form->ChosenPath, folder + "a.jpg"); // the click showed it
    EXPECT_TRUE(desktop.launches.isEmpty());
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(form->isVisible());
    zolvi::setDesktop(nullptr);
}

// The control starts at 105×105. A 2×2 red picture in a 5×5 control covers only the top-left 2×2
// when not tiled, so (4,4) is not red; tiled, the picture repeats, so (4,4) and (3,0) are red.
TEST(TileImage, PaintsOnceOrTiled)
{
    testing_dialogs::app();
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    TTileImage preview;
    EXPECT_EQ(preview.size(), QSize(105, 105));
    preview.resize(5, 5);
    preview.SetPicture(red);
    red.fill(Qt::blue); // the control holds its own copy
    const struct { bool tiled; QPoint at; bool red; } cases[] = {
        {false, {1, 1}, true}, {false, {4, 4}, false}, {true, {1, 1}, true}, {true, {4, 4}, true}, {true, {3, 0}, true},
    };
    for (const auto &c : cases) {
        preview.SetTileImage(c.tiled);
        const QImage shot = preview.grab().toImage();
        EXPECT_EQ(shot.pixelColor(c.at) == QColor(Qt::red), c.red) << c.tiled << " " << c.at.x() << "," << c.at.y();
    }
}
