#pragma once
// Tables of small scripts with the value each gives, run with the system's registrations and a scratch
// folder.
#include "automation/scripting/ScriptAdapters.h"
#include "script/HostRegistry.h"
#include "script/Interpreter.h"
#include "support/ScriptValueText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <span>

namespace zolvi::test {

struct Case
{
    const char *what;
    const char *script;   // "%1" stands for a scratch folder (with a trailing "/")
    const char *expected; // describe() of the result; "!" + the start of an error's message
};

class ScriptCases : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterAllAdapters();
        ASSERT_TRUE(dir.isValid());
    }

    QString folder() const { return dir.path() + QLatin1Char('/'); }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(folder() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QString run(const char *script)
    {
        Interpreter interpreter;
        try {
            return describe(interpreter.run(QString::fromUtf8(script).replace(QLatin1String("%1"), folder())));
        } catch (const ScriptError &e) {
            return QStringLiteral("!") + e.message();
        }
    }

    void check(std::span<const Case> cases)
    {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            const QString expected = QString::fromUtf8(c.expected);
            const QString got = run(c.script);
            if (expected.startsWith(QLatin1Char('!')))
                EXPECT_TRUE(got.startsWith(expected)) << got.toStdString();
            else
                EXPECT_EQ(got, expected);
        }
    }

    QTemporaryDir dir;
};

} // namespace zolvi::test
