/*
 * Serves a script's dialogs on a console. Each box is written to the output stream and answered by
 * one trimmed line from the input stream. messageDlg lists the offered buttons by their display
 * names and accepts an exact name or an unambiguous prefix, in any case; any other answer repeats
 * the prompt. When the input ends, every dialog falls back to what closing the box would give.
 */
#include "script/runner/ConsoleDialogs.h"

namespace zolvi {

namespace {

struct Choice
{
    TMsgDlgBtn button;
    int result;
};
// The order of this table fixes both the order in which button names are shown and the order in
// which answers are matched against them.
const Choice kChoices[] = {
    {mbYes, mrYes}, {mbNo, mrNo}, {mbOK, mrOk}, {mbCancel, mrCancel}, {mbAbort, mrAbort}, {mbRetry, mrRetry},
    {mbIgnore, mrIgnore}, {mbAll, mrAll}, {mbNoToAll, mrNoToAll}, {mbYesToAll, mrYesToAll},
};

// The answer when the input ends: Cancel if offered, else No if offered, else OK. For example,
// Yes/No gives mrNo.
int closeAnswer(TMsgDlgButtons buttons)
{
    if (buttons & msgButton(mbCancel))
        return mrCancel;
    return buttons & msgButton(mbNo) ? mrNo : mrOk;
}

} // namespace

bool ConsoleDialogs::readLine(QString &line)
{
    // Flushes output so that the prompt is visible before the read blocks.
    m_out.flush();
    if (!m_in.readLineInto(&line))
        return false;
    // Surrounding spaces are trimmed, so " yes " answers like "yes".
    line = line.trimmed();
    return true;
}

void ConsoleDialogs::showMessage(const QString &text)
{
    m_out << text << '\n';
    m_out.flush();
}

int ConsoleDialogs::messageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    // A box with no buttons is treated as an OK box.
    if (buttons == 0)
        buttons = msgButton(mbOK);
    QStringList names;
    for (const Choice &c : kChoices)
        if (buttons & msgButton(c.button))
            names << QtMessageService::buttonText(c.button);
    m_out << QtMessageService::captionText(type) << ": " << text << '\n';
    QString line;
    while (true) {
        m_out << '[' << names.join(u'/') << "] ";
        if (!readLine(line))
            break;
        const Choice *hit = nullptr;
        int hits = 0;
        for (const Choice &c : kChoices) {
            if (!(buttons & msgButton(c.button)))
                continue;
            const QString name = QtMessageService::buttonText(c.button);
            // An exact name returns at once, even when it is also the prefix of another offered
            // name.
            if (name.compare(line, Qt::CaseInsensitive) == 0)
                return c.result;
            // An empty line is a prefix of everything, so it is excluded and the prompt simply
            // repeats.
            if (!line.isEmpty() && name.startsWith(line, Qt::CaseInsensitive)) {
                hit = &c;
                ++hits;
            }
        }
        // A prefix shared by two or more names, or matching none, asks again.
        if (hits == 1)
            return hit->result;
    }
    // Ends the prompt line left open by the unanswered question.
    m_out << '\n';
    return closeAnswer(buttons);
}

bool ConsoleDialogs::inputQuery(const QString &caption, const QString &prompt, QString &value)
{
    m_out << caption << ": " << prompt << " [" << value << "] ";
    QString line;
    if (!readLine(line)) {
        m_out << '\n';
        return false;
    }
    // An empty line keeps the value that was shown in brackets.
    if (!line.isEmpty())
        value = line;
    return true;
}

} // namespace zolvi
