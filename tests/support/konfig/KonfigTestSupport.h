#pragma once
// Shared by the configuration dialog's tests: the application object, a fresh program folder and a
// main window stand-in that counts what the dialog asks of it.
#include "support/ProgramFolder.h"

#include "app/config/Highlighters.h"
#include "app/config/dialog/KonfigHost.h"
#include "platform/errors/Errors.h"
#include "platform/desktop/MessageService.h"

#include <QIcon>
#include <gtest/gtest.h>

namespace zolvi::test {

class FakeKonfigHost : public KonfigHost
{
public:
    explicit FakeKonfigHost(const ProgramFolder &folder);

    QString programDir() const override { return m_dir; }
    const MainSettings &settings() const override { return mainSettings; }
    THighlighters *highlighters() override { return &syntax; }
    void highlightersChanged() override { ++recolours; }
    QList<QIcon> menuIcons() const override { return icons; }
    QStringList actionNames() const override;
    void reloadConfiguration() override { ++reloads; }

    // Reads main.ini and fonts.ini as the main window does at start.
    void load();

    MainSettings mainSettings;
    THighlighters syntax;
    QList<QIcon> icons; // the menu icon list, none unless a test gives some
    int recolours = 0;
    int reloads = 0;

private:
    QString m_dir;
};

// A program folder with the default data, a fake for message boxes and a host over them.
class KonfigTest : public ::testing::Test
{
protected:
    ProgramFolder folder;
    FakeMessageService messages;
    ScopedMessageService scoped{&messages};
    FakeKonfigHost host{folder};
};

} // namespace zolvi::test
