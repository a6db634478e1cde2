// "Program > Konfiguracja...": the modal window over the real main window; OK reaches the open
// documents at once and the next opening shows the new values.
#include "support/mainwindow/TestSupport.h"

#include "app/config/dialog/ColorSwatch.h"
#include "app/config/dialog/CzcionkiPage.h"
#include "app/config/dialog/KonfigForm.h"
#include "app/config/filetypes/RozszerzeniaPage.h"
#include "app/config/dialog/WidokPage.h"
#include "app/documents/DocumentKinds.h"
#include "app/documents/EditorControl.h"
#include "app/documents/TextFile.h"
#include "app/mainwindow/Actions.h"
#include "app/plugins/DialogLibraries.h"

#include <QApplication>
#include <QFontComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace zolvi;

namespace {

bool chooseRed(QColor &color)
{
    color = Qt::red;
    return true;
}

class KonfigActionTest : public test::MainWindowTest
{
protected:
    void SetUp() override
    {
        test::MainWindowTest::SetUp();
        setColorChooser(chooseRed);
    }
    void TearDown() override
    {
        setColorChooser(nullptr);
        test::MainWindowTest::TearDown();
    }
    // Runs Program_Konfiguruj; `inside` gets the modal window once it is shown.
    void konfiguruj(const std::function<void(TKonfigForm &)> &inside)
    {
        EXPECT_TRUE(test::RunKonfiguracja(*form, inside));
    }
    template<typename Page>
    static Page &page(TKonfigForm &dialog, const char *caption)
    {
        return *dynamic_cast<Page *>(dialog.pageByCaption(QString::fromUtf8(caption)));
    }
    static int htmlRow(TRozszerzeniaPage &exts)
    {
        return exts.KFExts_Names->row(exts.KFExts_Names->findItems(QStringLiteral("HTML"), Qt::MatchExactly).first());
    }
};

TEST_F(KonfigActionTest, OkChangesTheOpenDocumentsAtOnceAndReopeningShowsTheNewValues)
{
    TTextFile *doc = MakeNewDoc(KindHTML, NewDocumentName);
    ASSERT_NE(doc, nullptr);

    konfiguruj([](TKonfigForm &dialog) {
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Konfiguracja"));
        page<TWidokPage>(dialog, "Widok").KFGutter_Color->click();
        page<TCzcionkiPage>(dialog, "Czcionki").edFontName->setEditText(QStringLiteral("Liberation Mono"));
        auto &exts = page<TRozszerzeniaPage>(dialog, "Rozszerzenia");
        exts.KFExts_Names->setCurrentRow(htmlRow(exts));
        exts.KFExts_NamesClick();
        exts.kfExts_Edit->setText(QStringLiteral("*.htm;*.zolvihtml;"));
        dialog.btnOK->click();
        EXPECT_FALSE(dialog.isVisible());
    });

    EXPECT_EQ(doc->Editor->settings().gutterColor, QColor(Qt::red));
    EXPECT_EQ(doc->Editor->settings().editorFontName, QStringLiteral("Liberation Mono"));
    EXPECT_EQ(GetKindByExt(QStringLiteral("strona.zolvihtml")), int(KindHTML));

    konfiguruj([](TKonfigForm &dialog) {
        EXPECT_EQ(page<TWidokPage>(dialog, "Widok").KFGutter_Color->color(), clRed);
        EXPECT_EQ(page<TCzcionkiPage>(dialog, "Czcionki").edFontName->currentText(), QStringLiteral("Liberation Mono"));
        auto &exts = page<TRozszerzeniaPage>(dialog, "Rozszerzenia");
        EXPECT_EQ(exts.kfexts_exts->item(htmlRow(exts))->text(), QStringLiteral("*.htm;*.zolvihtml;"));
        dialog.BtnAnuluj->click();
    });
}

TEST_F(KonfigActionTest, AFailureWhileOpeningIsReportedAndNoWindowShown)
{
    folder.write(QStringLiteral("Data/config/INI/main.ini"), "[GUTTER]\r\ncolor=szary\r\n");
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            shown = true;
            w->close();
        }
    });
    form->alAkcje->execute(form->alAkcje->indexOf(QStringLiteral("Program_Konfiguruj")));
    EXPECT_FALSE(shown);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("/wyjątek:\""))) << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.endsWith(QLatin1Char('"')));
}

} // namespace
