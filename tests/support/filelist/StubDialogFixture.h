#pragma once
// A fresh program folder whose user-dialog and files-dialog libraries are the recording stubs, and
// the widget application the file panel needs.
#include "support/plugins/PluginFixture.h"

class StubDialogFixture : public PluginFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

private:
    QString m_savedUi, m_savedFiles;
};
