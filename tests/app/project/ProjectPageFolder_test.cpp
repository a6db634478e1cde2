// The project page's folder button on a program folder as shipped: the folder chooser plug-in
// registers "GetDirDlg" at start, and its choice becomes the project's folder.
#include "support/mainwindow/TestSupport.h"

#include "support/dialogs/DialogDriver.h"
#include "app/plugins/PluginHost.h"
#include "app/project/Project.h"
#include "app/project/ProjectPage.h"
#include "automation/EditorModel.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace zolvi;

namespace {

class FolderButtonTest : public test::MainWindowTest
{
protected:
    static void SetUpTestSuite()
    {
        MainWindowTest::SetUpTestSuite();
        // The editor's own automation server, which the plug-in calls back inside this process.
        static QTemporaryDir xdg;
        qputenv("XDG_DATA_HOME", xdg.path().toLocal8Bit());
        automation::startEditorAutomation(automation::StartMode::Normal);
    }
    void SetUp() override
    {
        QDir().mkpath(folder.path() + QStringLiteral("Wtyczki"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZOLVI_PROGRAM_DIR "/Wtyczki/Katalor.zpl"),
                                folder.path() + QStringLiteral("Wtyczki/Katalor.zpl")));
        MainWindowTest::SetUp();
    }
};

TEST_F(FolderButtonTest, ChosenFolderBecomesTheProjectFolder)
{
    ASSERT_GE(pluginFunctions().indexOf(QStringLiteral("GetDirDlg")), 0);
    folder.write(QStringLiteral("witryna/index.html"), "<html>");
    const QString chosen = QDir(folder.path() + QStringLiteral("witryna")).canonicalPath();
    ASSERT_EQ(form->Project->New(QStringLiteral("$Projekty\\f.zpr")), 0);
    TProjectPage *page = form->ProjectPage;

    QString title;
    QWidget *owner = nullptr;
    testing_dialogs::whenModalShows([&](QWidget *d) {
        title = d->windowTitle();
        owner = d->parentWidget();
        testing_dialogs::click(d, QStringLiteral("Anuluj"));
    });
    page->RxSpeedButton10->click();
    EXPECT_EQ(title, QStringLiteral("Wybierz katalog"));
    EXPECT_EQ(owner, form.get());
    EXPECT_EQ(page->Prj_Dir->text(), QString());
    EXPECT_FALSE(form->Project->Modified);

    testing_dialogs::whenModalShows([&](QWidget *d) {
        auto *dialog = qobject_cast<QFileDialog *>(d);
        ASSERT_TRUE(dialog);
        dialog->setDirectory(chosen);
        testing_dialogs::click(d, QStringLiteral("Wybierz"));
    });
    page->RxSpeedButton10->click();
    EXPECT_EQ(page->Prj_Dir->text(), chosen + QLatin1Char('/'));
    EXPECT_EQ(form->Project->GetDir(), chosen + QLatin1Char('/'));
    EXPECT_TRUE(form->Project->Modified);
    ASSERT_EQ(page->tvProject->topLevelItemCount(), 1);
    EXPECT_EQ(page->tvProject->topLevelItem(0)->text(0), QStringLiteral("index.html"));
}

} // namespace
