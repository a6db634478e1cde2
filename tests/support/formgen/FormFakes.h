// Stand-ins for the editor, the prompts and the browser of the generator window.
#pragma once
#include "addons/formgen/FormBrowser.h"
#include "addons/formgen/FormHost.h"
#include "addons/formgen/FormPrompts.h"

#include <QQueue>
#include <QStringList>
#include <optional>

namespace testing_formgen {

class FakeHost : public zolvi::tessan::FormHost
{
public:
    // Every override adds its call, with the arguments joined by "|", to `asked`, and returns the
    // answer fields the test has set.
    QString programPath() override
    {
        asked << "Program_GetPath";
        return path;
    }
    int specialString(const QString &funcName, const QString &text, QString &value) override
    {
        asked << "Program_SpecialString|" + funcName + "|" + text;
        // The answer value is written back through `value` even when pictureAnswer reports a
        // failure.
        value = pictureValue;
        return pictureAnswer;
    }
    int getBoolean(const QString &question, const QString &b1, const QString &b2) override
    {
        asked << "UI_GetBoolean|" + question + "|" + b1 + "|" + b2;
        return booleanAnswer;
    }
    QString path;
    QStringList asked;
    QString pictureValue;
    int pictureAnswer = 0;
    int booleanAnswer = 0;
};

class FakePrompts : public zolvi::tessan::FormPrompts
{
public:
    // Each input box takes the next answer (nullopt = cancel); an empty queue cancels.
    bool inputQuery(QWidget *, const QString &caption, const QString &prompt, QString &value) override
    {
        // The prompt is recorded with the value it was given, before that value is replaced.
        inputs << caption + "|" + prompt + "|" + value;
        // A queued nullopt and an empty queue both cancel, leaving `value` unchanged.
        const std::optional<QString> answer = answers.isEmpty() ? std::nullopt : answers.dequeue();
        if (!answer)
            return false;
        value = *answer;
        return true;
    }
    void showError(QWidget *, const QString &text) override { errors << text; }
    void information(QWidget *, const QString &caption, const QString &text) override { infos << caption + "|" + text; }
    QQueue<std::optional<QString>> answers;
    QStringList inputs, errors, infos;
};

class FakeBrowser : public zolvi::tessan::FormBrowser
{
public:
    explicit FakeBrowser(QStringList &log) : m_log(log) {}
    void navigate(const QString &fileName) override { m_log << fileName; }

private:
    // Only a reference is held, so the log passed in must outlive every browser made from it.
    QStringList &m_log;
};

inline zolvi::tessan::FormBrowserFactory fakeBrowsers(QStringList &log, int &made)
{
    // Both `log` and `made` are captured by reference; `made` counts each browser the window
    // creates, and each browser appends the file names it is told to navigate to.
    return [&log, &made](QWidget *) {
        ++made;
        return std::make_unique<FakeBrowser>(log);
    };
}

} // namespace testing_formgen
