/*
 * Tests the event log. FormatLogEvent builds one XML event line as windows-1250 bytes.
 * WriteLogHeader, LogEvent and WriteLogClosing write Data/Log/CurrentLog.xml under the program
 * folder. The header replaces any earlier file, events are appended after it and the closing line
 * ends the data element. When the file cannot be written, WriteLogHeader throws and the other two
 * return false.
 */
#include "support/program/TempProgramDir.h"
#include "app/program/EventLog.h"
#include "platform/errors/Errors.h"

using namespace zolvi;

namespace {

// Every log starts with exactly these bytes; each line ends with CRLF.
const QByteArray kHeader = "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\"?>\r\n"
                           "<?xml-stylesheet alternate=\"yes\" type=\"text/xsl\" href=\"log.xsl\"?>\r\n"
                           "<data>\r\n";

TEST(EventLogLine, IsWrittenByteForByteInWindows1250)
{
    // The time is written zero-padded as day.month.year hour.minute.second, using dots in place of
    // colons.
    const QDateTime when(QDate(2001, 4, 5), QTime(9, 7, 3));
    struct Case { const char *source, *sourceType, *msg, *msgType; int priority; QByteArray bytes; };
    // The message goes in unchanged, markup characters and line breaks included, and priorities
    // keep their minus sign.
    const Case cases[] = {
        {"Zolvi", "program", "CloseQuery", "info", 7,
         "<event time=\"05.04.2001 09.07.03\" source=\"Zolvi\" sourcetype=\"program\" msgtype=\"info\" "
         "priority=\"7\">CloseQuery</event>\r\n"},
        {"OLE", "script", "Zażółć <&\"</event>", "error", 1,
         "<event time=\"05.04.2001 09.07.03\" source=\"OLE\" sourcetype=\"script\" msgtype=\"error\" "
         "priority=\"1\">Za\xbf\xf3\xb3\xe6 <&\"</event></event>\r\n"},
        {"", "", "a\r\nb\nc", "", 0,
         "<event time=\"05.04.2001 09.07.03\" source=\"\" sourcetype=\"\" msgtype=\"\" "
         "priority=\"0\">a\r\nb\nc</event>\r\n"},
        {"Ąś", "program", "", "warning", -4,
         "<event time=\"05.04.2001 09.07.03\" source=\"\xa5\x9c\" sourcetype=\"program\" msgtype=\"warning\" "
         "priority=\"-4\"></event>\r\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FormatLogEvent(when, QString::fromUtf8(c.source), QString::fromUtf8(c.sourceType),
                                 QString::fromUtf8(c.msg), QString::fromUtf8(c.msgType), c.priority),
                  c.bytes)
            << c.msg;
    }
    // A second date checks two-digit day and month and a late time of day.
    EXPECT_TRUE(FormatLogEvent(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)), "a", "b", "c", "d", 7)
                    .startsWith("<event time=\"31.12.2024 23.59.58\""));
}

class EventLogTest : public TempProgramDir
{
protected:
    void SetUp() override
    {
        TempProgramDir::SetUp();
        makeDir("Data/Log");
    }
    QByteArray log() const { return readFile("Data/Log/CurrentLog.xml"); }
    // The log with every time attribute blanked out.
    QByteArray logWithoutTimes() const
    {
        QByteArray bytes = log();
        for (qsizetype at = bytes.indexOf("time=\""); at >= 0; at = bytes.indexOf("time=\"", at + 1))
            bytes.replace(at + 6, 19, "T");
        return bytes;
    }
};

TEST_F(EventLogTest, HeaderEventsAndClosingLineFollowEachOther)
{
    // Content left from an earlier run is replaced by the header, not appended to.
    writeFile("Data/Log/CurrentLog.xml", "old run");
    WriteLogHeader();
    EXPECT_EQ(log(), kHeader);
    EXPECT_TRUE(LogEvent("Zolvi", "program", "CloseQuery", "info", 7));
    EXPECT_TRUE(LogEvent("Zolvi", "program", "CloseQuery:Yes", "info", 7));
    EXPECT_TRUE(WriteLogClosing());
    EXPECT_EQ(logWithoutTimes(),
              kHeader
                  + "<event time=\"T\" source=\"Zolvi\" sourcetype=\"program\" msgtype=\"info\" priority=\"7\">"
                    "CloseQuery</event>\r\n"
                    "<event time=\"T\" source=\"Zolvi\" sourcetype=\"program\" msgtype=\"info\" priority=\"7\">"
                    "CloseQuery:Yes</event>\r\n</data>\r\n");
}

TEST_F(EventLogTest, DeletedLogIsRecreatedWithItsHeader)
{
    WriteLogHeader();
    // With the file deleted, LogEvent writes the header again before the event.
    ASSERT_TRUE(QFile::remove(path("Data/Log/CurrentLog.xml")));
    EXPECT_TRUE(LogEvent("Zolvi", "program", "after delete", "info", 7));
    EXPECT_EQ(logWithoutTimes(),
              kHeader + "<event time=\"T\" source=\"Zolvi\" sourcetype=\"program\" msgtype=\"info\" "
                        "priority=\"7\">after delete</event>\r\n");
}

TEST_F(EventLogTest, UnwritableLogNeverStopsTheCaller)
{
    // Removing the log folder makes every write fail.
    ASSERT_TRUE(QDir(path("Data/Log")).removeRecursively());
    EXPECT_THROW(WriteLogHeader(), EInOutError);
    EXPECT_FALSE(LogEvent("Zolvi", "program", "lost", "info", 7));
    EXPECT_FALSE(WriteLogClosing());
    EXPECT_FALSE(QFile::exists(path("Data/Log/CurrentLog.xml")));
}

TEST_F(EventLogTest, FoldersWrittenInAnotherCaseAreFound)
{
    // Folder and file names are matched regardless of case; the lower-case ones are used and no
    // "Data" folder is created.
    ASSERT_TRUE(QDir(path("Data")).removeRecursively());
    makeDir("data/log");
    writeFile("data/log/currentlog.xml", "");
    WriteLogHeader();
    EXPECT_TRUE(LogEvent("Zolvi", "program", "x", "info", 7));
    EXPECT_TRUE(readFile("data/log/currentlog.xml").startsWith(kHeader + "<event"));
    EXPECT_FALSE(QFile::exists(path("Data")));
}

} // namespace
