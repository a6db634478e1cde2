/*
 * Sets up a plug-in fixture whose user-dialog and files-dialog library paths point at stub copies
 * in the fresh program folder. One widget application is created the first time and reused by
 * later tests.
 */
#include "support/filelist/StubDialogFixture.h"

#include "app/plugins/DialogLibraries.h"

#include <QApplication>

void StubDialogFixture::SetUp()
{
    static int argc = 1;
    static char name[] = "zolvi-filelist-test";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
    PluginFixture::SetUp();
    // The global library paths are saved here and restored in TearDown, so later tests see their
    // previous values.
    m_savedUi = zolvi::UILibPath;
    m_savedFiles = zolvi::FilesLibPath;
    zolvi::UILibPath = install("UiStub.so", "Data/dll/interface/uilib/UiStub.so");
    zolvi::FilesLibPath = install("FilesStub.so", "Data/dll/interface/fileslib/FilesStub.so");
}

void StubDialogFixture::TearDown()
{
    // Paths are restored before the base TearDown clears the program folder setting.
    zolvi::UILibPath = m_savedUi;
    zolvi::FilesLibPath = m_savedFiles;
    PluginFixture::TearDown();
}
