// Scripts that ask for more than a run may take: stream positions at the end of the numbers, arrays
// bigger than the machine's memory. Each ends in a script error, never a crash or a runaway allocation.
#include "support/script/ScriptCases.h"

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

using namespace zolvi;

namespace {

using ResourceBounds = test::ScriptCases;
using test::Case;

const Case kStreamCases[] = {
    {"a write at the last position",
     "var m: TMemoryStream; b: Byte; begin m := TMemoryStream.Create; m.Position := High(Int64); m.Write(b, 1); end.",
     "!Stream write error"},
    {"a write just before the last position",
     "var m: TMemoryStream; b: Byte; begin m := TMemoryStream.Create; m.Position := High(Int64) - 1; m.Write(b, 1); end.",
     "!Out of memory while expanding memory stream"},
    {"Seek past either end of the numbers stops at the nearer end",
     "var m: TMemoryStream; b: Byte; begin m := TMemoryStream.Create; m.Write(b, 1); "
     "Result := IntToStr(m.Seek(High(Int64), soFromCurrent)) + ' ' + IntToStr(m.Seek(High(Int64), soFromCurrent)) + ' ' + "
     "IntToStr(m.Seek(Low(Int64), soFromEnd)) + ' ' + IntToStr(m.Size); end.",
     "Str:9223372036854775807 9223372036854775807 0 1"},
    {"a read at the last position reads nothing",
     "var m: TMemoryStream; s: string; begin m := TMemoryStream.Create; m.Write('abc', 3); m.Seek(High(Int64), 1); "
     "m.Seek(High(Int64), 1); Result := IntToStr(m.Read(s, 5)) + IntToStr(m.Size); end.",
     "Str:03"},
    {"a file stream's write at the last position",
     "var f: TFileStream; b: Byte; begin f := TFileStream.Create('%1f.bin', fmCreate); f.Seek(High(Int64), 0); "
     "try f.Write(b, 1); finally f.Free; end; end.",
     "!Stream write error"},
};

TEST_F(ResourceBounds, StreamPositions)
{
    check(kStreamCases);
}

// Arrays whose elements own far more memory than any machine has; each element slot alone fits.
// A long identifier or value quoted by an error: the reported message keeps its start and its end.
TEST_F(ResourceBounds, ErrorMessagesQuoteABoundedPart)
{
    const QString long1 = QString(1 << 20, u'a');
    struct Quote
    {
        QString source;
        const char *start, *end;
    };
    const Quote quotes[] = {
        {QStringLiteral("begin ") + long1 + QStringLiteral(" := 1; end."), "Undeclared Identifier 'aaa", "aaa'"},
        {QStringLiteral("begin Result := StrToInt('") + long1 + QStringLiteral("'); end."), "'aaa",
         "aaa' is not a valid integer value"},
        {QStringLiteral("begin raise Exception.Create('") + long1 + QStringLiteral("'); end."), "aaa", "aaa"},
    };
    for (const Quote &q : quotes) {
        Interpreter interpreter;
        try {
            interpreter.run(q.source);
            ADD_FAILURE() << "no error";
        } catch (const ScriptError &e) {
            EXPECT_LE(e.message().size(), 400);
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(q.start))) << e.message().left(80).toStdString();
            EXPECT_TRUE(e.message().endsWith(QString::fromUtf8(q.end))) << e.message().right(80).toStdString();
            EXPECT_EQ(interpreter.lastError(), e.message());
        }
    }
}

// The handling stays whole inside the script: E.Message there is the message raised.
TEST_F(ResourceBounds, ScriptsSeeTheWholeMessage)
{
    Interpreter interpreter;
    const QString source = QStringLiteral("begin try raise Exception.Create(StringOfChar('x', 100000)); "
                                          "except on E: Exception do Result := Length(E.Message); end; end.");
    EXPECT_EQ(test::describe(interpreter.run(source)), QStringLiteral("Int:100000"));
}

// A source longer than a run accepts is refused before it is read, with or without a unit.
TEST_F(ResourceBounds, TooLongSourceIsRefused)
{
    const QString padding(3 * 1024 * 1024, u' ');
    Interpreter interpreter;
    try {
        interpreter.run(QStringLiteral("begin") + padding + QStringLiteral(" Result := 1; end."));
        ADD_FAILURE() << "no error";
    } catch (const ScriptError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Script source is too long"))) << e.message().toStdString();
    }
    Interpreter withUnit;
    withUnit.onGetUnitSource = [&](const QString &, QString &source) {
        source = QStringLiteral("unit Duzy;") + padding + QStringLiteral("end.");
        return true;
    };
    try {
        withUnit.run(QStringLiteral("uses Duzy; begin end."));
        ADD_FAILURE() << "no error";
    } catch (const ScriptError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Script source is too long"))) << e.message().toStdString();
        EXPECT_EQ(e.unit(), QStringLiteral("Duzy"));
    }
}

const Case kHugeArrayCases[] = {
    {"records of a big static array",
     "type R = record a: array[0..999999] of Integer; end; var x: array of R; begin SetLength(x, 1000000); end.",
     "!Out of memory"},
    {"static arrays of records",
     "type R = record a, b: string; c: array[1..1000] of Double; end; var x: array of array[1..10000] of R; "
     "begin SetLength(x, 100000); end.",
     "!Out of memory"},
    {"rows of two dimensions",
     "type R = record a: array[0..99999] of Integer; end; var x: array of array of R; begin SetLength(x, 1000, 100000); end.",
     "!Out of memory"},
    {"a big array grows by little and shrinks",
     "var x: array of Integer; begin SetLength(x, 3); SetLength(x, 4); SetLength(x, 1); Result := Length(x); end.",
     "Int:1"},
};

qint64 peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Caps the address space of this (child) process at 1 GB more than it holds, so a runaway allocation
// fails there instead of taking the machine's memory. The address sanitizer's shadow memory takes no cap.
void capAddressSpace()
{
#ifndef __SANITIZE_ADDRESS__
    long pages = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(f);
    }
    rlimit cap{};
    getrlimit(RLIMIT_AS, &cap);
    cap.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 30);
    setrlimit(RLIMIT_AS, &cap);
#endif
}

// In a child process whose address space is capped (so a fault cannot take the machine's memory), the
// run raises "Out of memory" before its memory grows.
TEST_F(ResourceBounds, HugeArraysFailBeforeAllocating)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Case &c : kHugeArrayCases) {
        SCOPED_TRACE(c.what);
        auto child = [&] {
            capAddressSpace();
            const qint64 before = peakResidentKb();
            const QString got = run(c.script), expected = QString::fromUtf8(c.expected);
            const bool bounded = peakResidentKb() - before < 64 * 1024;
            const bool right = expected.startsWith(u'!') ? got.startsWith(expected) : got == expected;
            std::fprintf(stderr, "%s; memory bounded: %d\n", qPrintable(got), int(bounded));
            std::fflush(stderr);
            _exit(bounded && right ? 0 : 1);
        };
        EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
