#pragma once
// The dialogs of a script run from the command line: messages go to standard output, answers and typed
// texts come from standard input.
#include "platform/desktop/MessageService.h"
#include <QTextStream>

namespace zolvi {

class ConsoleDialogs : public MessageService
{
public:
    ConsoleDialogs(QTextStream &in, QTextStream &out) : m_in(in), m_out(out) {}
    void showMessage(const QString &text) override;
    // Asks for one of the buttons by its name or first letter; the end of the input closes the box.
    int messageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons) override;
    // One line of input; the end of the input cancels, an empty line keeps the value.
    bool inputQuery(const QString &caption, const QString &prompt, QString &value) override;

private:
    bool readLine(QString &line);
    QTextStream &m_in;
    QTextStream &m_out;
};

} // namespace zolvi
