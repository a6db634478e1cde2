// A second start that cannot reach the running copy: where the failure is shown and what it says.
#include "app/mainwindow/SecondStart.h"
#include "app/mainwindow/StartArguments.h"
#include "platform/text/UserText.h"
#include "platform/desktop/MessageService.h"

#include <gtest/gtest.h>

using namespace zolvi;

TEST(SecondStart, FailureIsShownInAWindowOnlyWhereOneCanBeSeen)
{
    const struct
    {
        const char *platform;
        bool windowApplication;
        bool shown;
    } cases[] = {
        {"xcb", true, true},        {"wayland", true, true},      {"offscreen", true, false},
        {"minimal", true, false},   {"xcb", false, false},        {"", false, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShowsWindows(QString::fromLatin1(c.platform), c.windowApplication), c.shown)
            << c.platform << " " << c.windowApplication;
}

TEST(SecondStart, UnreachableCopyIsReportedOnStderrAndInTheMessageBox)
{
    FakeMessageService messages;
    ScopedMessageService scoped(&messages);
    const QStringList files{QStringLiteral("/home/ala/strony/zażółć.html"), QStringLiteral("/tmp/a b/styl.css")};

    for (const bool inWindow : {false, true}) {
        testing::internal::CaptureStderr();
        ReportUnreachableCopy(files, QStringLiteral("brak odpowiedzi"), inWindow);
        const QString err = QString::fromLocal8Bit(testing::internal::GetCapturedStderr());
        EXPECT_TRUE(err.contains(QStringLiteral("nie mogę przekazać plików działającej kopii programu: brak odpowiedzi")))
            << err.toStdString();
    }
    ASSERT_EQ(messages.shown.size(), 1); // the window only where one is asked for
    EXPECT_TRUE(messages.shown[0].plain);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Program już działa, ale nie odpowiada, więc nie mogę przekazać mu plików do otwarcia:\n"
                             "/home/ala/strony/zażółć.html\n/tmp/a b/styl.css"));
}

// A name that is not UTF-8 is refused with its stray bytes written "\xHH": the window shows the escape as
// standard error does, while the backslashes of the program's own paths still read as separators.
TEST(SecondStart, ARefusedNameShowsItsEscapesAsWritten)
{
    FakeMessageService messages;
    ScopedMessageService scoped(&messages);
    char program[] = "zolvi";
    char name[] = "/tmp/caf\xE9.txt";
    char *argv[] = {program, name, nullptr};
    const StartArguments arguments(2, argv);
    ASSERT_EQ(arguments.refusals.size(), 1);
    testing::internal::CaptureStderr();
    ReportRefusedFiles(arguments.refusals, true);
    const QString err = QString::fromLocal8Bit(testing::internal::GetCapturedStderr());
    const QString shown = QStringLiteral("„/tmp/caf\\xE9.txt”: nazwa pliku nie jest zapisana w UTF-8");
    EXPECT_TRUE(err.contains(shown)) << err.toStdString();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(shown)) << messages.shown[0].text.toStdString();
    EXPECT_EQ(userText(QStringLiteral("Nie mogę otworzyć pliku „$Data\\x\\caf\\xE9\\xC3.txt”.")),
              QStringLiteral("Nie mogę otworzyć pliku „$Data/x/caf\\xE9\\xC3.txt”."));
}
