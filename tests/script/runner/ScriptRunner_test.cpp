// The command-line runner: dialogs on standard output and input, script files read as UTF-8 or windows-1250.
#include "script/Interpreter.h"
#include "platform/text/Cp1250.h"
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zolvi;

namespace {

// One run of the runner: the script source, the bytes fed to its standard input, the exact
// standard output expected and the exit code.
struct RunnerCase
{
    const char *name;
    const char *source;
    const char *input;  // standard input
    const char *output; // standard output, exactly
    int exitCode;
};

// Dialogs print their question on standard output and read one line. InputBox shows 'title: prompt
// [default] ', keeps the default on an empty line, and at end of input writes a line break and
// returns the default. MessageDlg takes a button name (nie gives 7) or its first letter (t gives
// 6); P fits both Przerwij and Ponów, so the button list is printed again and Po picks Ponów, 4;
// end of input gives 2. A script error keeps the output printed so far and exits with 1; a script
// refused before the run prints nothing.
const RunnerCase kDialogs[] = {
    {"ShowMessage", "begin ShowMessage('Gotowe: zażółć'); WriteLn('dalej'); end.", "", "Gotowe: zażółć\ndalej\n", 0},
    {"InputBox takes a line", "begin WriteLn(InputBox('Tytuł', 'Imię?', 'Jan')); end.", "Ola\n", "Tytuł: Imię? [Jan] Ola\n", 0},
    {"InputBox keeps the default on an empty line", "begin WriteLn(InputBox('T', 'P', 'Jan')); end.", "\n", "T: P [Jan] Jan\n", 0},
    {"InputBox at the end of input", "begin WriteLn(InputBox('T', 'P', 'Jan')); end.", "", "T: P [Jan] \nJan\n", 0},
    {"InputQuery", "var s: string;\nbegin s := 'a'; if InputQuery('T', 'P', s) then WriteLn('ok ' + s); end.", "b\n", "T: P [a] ok b\n", 0},
    {"MessageDlg by name, by first letter, after a wrong answer",
     "begin WriteLn(MessageDlg('Zapisać?', mtConfirmation, [mbYes, mbNo, mbCancel], 0));\n"
     "WriteLn(MessageDlg('Dalej?', mtConfirmation, [mbYes, mbNo], 0));\n"
     "WriteLn(MessageDlg('Powtórzyć?', mtWarning, [mbAbort, mbRetry], 0)); end.",
     "nie\nt\nP\nPo\n",
     "Potwierdzenie: Zapisać?\n[Tak/Nie/Anuluj] 7\nPotwierdzenie: Dalej?\n[Tak/Nie] 6\nOstrzeżenie: Powtórzyć?\n[Przerwij/Ponów] [Przerwij/Ponów] 4\n", 0},
    {"MessageDlg at the end of input answers as a closed box",
     "begin WriteLn(MessageDlg('Zapisać?', mtConfirmation, [mbYes, mbNo, mbCancel], 0)); end.", "",
     "Potwierdzenie: Zapisać?\n[Tak/Nie/Anuluj] \n2\n", 0},
    {"script error", "begin\n WriteLn('a');\n WriteLn(1 div 0);\nend.", "", "a\n", 1},
    {"an open array assigned as a whole is refused before the run",
     "var G: array[1..3] of Integer;\nprocedure P(var a: array of Integer);\nbegin a := nil; end;\nbegin WriteLn('a'); P(G); end.", "",
     "", 1},
};

class Runner : public ::testing::TestWithParam<RunnerCase>
{
};

// Writes the bytes to s.scr in a temporary folder, which is removed when dir goes out of scope.
// Runs the zolvi-script program on that file, waits at most 30 seconds, and returns only its
// standard output.
QByteArray runScript(const QByteArray &fileBytes, const QByteArray &input, int *exitCode)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.scr"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(fileBytes);
    f.close();
    QProcess p;
    p.start(QStringLiteral(ZOLVI_PROGRAM_DIR "/zolvi-script"), {path});
    p.write(input);
    // Closing the write channel lets the runner see end of input right after the given bytes,
    // which the end-of-input cases rely on.
    p.closeWriteChannel();
    p.waitForFinished(30000);
    *exitCode = p.exitCode();
    return p.readAllStandardOutput();
}

TEST_P(Runner, AnswersOnTheConsole)
{
    const RunnerCase &c = GetParam();
    SCOPED_TRACE(c.name);
    int code = -1;
    const QByteArray out = runScript(c.source, c.input, &code);
    EXPECT_EQ(out.toStdString(), std::string(c.output));
    EXPECT_EQ(code, c.exitCode);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, Runner, ::testing::ValuesIn(kDialogs));

struct EncodingCase
{
    const char *name;
    QByteArray bytes;
    QString text;
};

TEST(ScriptFiles, ValidUtf8IsReadAsUtf8AndTheRestAsWindows1250)
{
    const QString polish = QStringLiteral("zażółć gęślą jaźń");
    // A byte order mark is dropped from valid UTF-8. When the bytes after the mark are not valid
    // UTF-8, the whole file, mark included, is read as windows-1250.
    const EncodingCase cases[] = {
        {"UTF-8 without a byte order mark", polish.toUtf8(), polish},
        {"UTF-8 with a byte order mark", QByteArray("\xEF\xBB\xBF") + polish.toUtf8(), polish},
        {"windows-1250", Cp1250::encode(polish), polish},
        {"ASCII", QByteArray("begin end."), QStringLiteral("begin end.")},
        {"invalid UTF-8 after a byte order mark", QByteArray("\xEF\xBB\xBF\xB9"), QStringLiteral("ď»żą")},
    };
    for (const EncodingCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Interpreter::decodeScript(c.bytes), c.text);
    }
    // The runner prints UTF-8 whether the script file was windows-1250 or UTF-8 with a mark.
    int code = -1;
    const QByteArray script = "begin WriteLn('" + Cp1250::encode(QStringLiteral("łódź")) + "'); end.";
    EXPECT_EQ(runScript(script, {}, &code), QStringLiteral("łódź\n").toUtf8());
    EXPECT_EQ(runScript("\xEF\xBB\xBF" "begin WriteLn('łódź'); end.", {}, &code), QStringLiteral("łódź\n").toUtf8());
}

} // namespace
