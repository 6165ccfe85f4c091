// SPDX-License-Identifier: MIT
#include "platform/AppTitle.h"
#include "platform/EndRequest.h"
#include "platform/ErrorReport.h"
#include "platform/LinuxPlatform.h"
#include "platform/SystemClockAlarm.h"
#include "platform/TextCodec.h"
#include "platform/ToolkitEnvironment.h"
#include "platform/WindowTimer.h"
#include "support/TestPlatform.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

namespace tervalo {
namespace {

// The cases show the rule. The directory is dropped, even one holding a dot. The name is cut at
// its first dot. The first letter keeps its case and the rest is lowered, so "TERVALO.BIN" gives
// "Tervalo". A name that begins with a dot gives an empty title.
TEST(ApplicationTitle, IsTheFileNameCutAtTheFirstDotWithTheRestLowerCase)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/usr/bin/tervalo", "tervalo"},
        {"/opt/TERVALO.BIN", "Tervalo"},
        {"/home/a.b/weather.widget.bin", "weather"},
        {"tErVaLo", "tervalo"},
        {"/usr/bin/.hidden", ""},
    };
    for (const auto &[path, title] : cases)
        EXPECT_EQ(applicationTitle(QLatin1String(path)), QLatin1String(title)) << path;
}

TEST(ErrorReport, ShowsTheUncaughtErrorWithAFullStopAndGoesOn)
{
    test::TestPlatform platform;
    ErrorReport report(platform, QStringLiteral("tervalo"));
    // A full stop is added to a message lacking one and not doubled on one that has it. The empty
    // callback throws nothing, so exactly two boxes appear.
    report.guard([] { throw AppError(QStringLiteral("Unable to write to /x/Tervalo.ini")); });
    report.guard([] { throw std::runtime_error("already ends."); });
    report.guard([] {});
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0],
              (MessageBox{QStringLiteral("Unable to write to /x/Tervalo.ini."),
                          QStringLiteral("tervalo"), MessageIcon::Error}));
    EXPECT_EQ(platform.messages[1].text, QStringLiteral("already ends."));
    // An empty text stays empty: no full stop is added to nothing.
    EXPECT_EQ(reportText(QString()), QString());
}

TEST(ErrorReport, OnStandardErrorWritesOneLineAndShowsNoBox)
{
    test::TestPlatform platform;
    ErrorReport report(platform, QStringLiteral("tervalo"));
    // From here on, an error goes to standard error as "title: text." on one line, and no box is
    // shown.
    report.reportOnStandardError();
    ::testing::internal::CaptureStderr();
    report.guard([] { throw AppError(QStringLiteral("Unable to write to /x/Tervalo.ini")); });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "tervalo: Unable to write to /x/Tervalo.ini.\n");
    EXPECT_TRUE(platform.messages.empty());
}

TEST(TextCodec, DecodesByCharsetName)
{
    EXPECT_EQ(decodeText("\xCC\xEE\xF1\xEA\xE2\xE0", "windows-1251"), QStringLiteral("Москва"));
    EXPECT_EQ(decodeText("\xED\xCF\xD3\xCB\xD7\xC1", "koi8-r"), QStringLiteral("Москва"));
    // An unknown charset name and a byte that is invalid in UTF-8 both give no text rather than a
    // guess.
    EXPECT_EQ(decodeText("abc", "no-such-charset"), std::nullopt);
    EXPECT_EQ(decodeText("\xFF", "utf-8"), std::nullopt);
    // The same bytes that decode as windows-1251 above come out identical here, since they fail as
    // UTF-8.
    EXPECT_EQ(decodeUtf8OrWindows1251("\xCC\xEE\xF1\xEA\xE2\xE0"), QStringLiteral("Москва"));
}

// Counts the ticks of a timer while an event loop runs for the given time.
int ticksWithin(WindowTimer &timer, int milliseconds, const std::function<void()> &midway = {})
{
    int ticks = 0;
    QObject::connect(&timer, &WindowTimer::tick, [&ticks] { ++ticks; });
    QEventLoop loop;
    // The midway action runs at half the waiting time, while the loop is running.
    if (midway)
        QTimer::singleShot(milliseconds / 2, midway);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return ticks;
}

TEST(WindowTimer, KeepsItsCountdownWhenSetToTheSameValues)
{
    WindowTimer timer;
    timer.setInterval(300);
    // Re-set every 100 ms to what it already has: the countdown goes on and ticks come.
    QTimer nudge;
    QObject::connect(&nudge, &QTimer::timeout, [&timer] {
        timer.setInterval(300);
        timer.setEnabled(true);
    });
    nudge.start(100);
    // Three ticks could fit in 1000 ms at a 300 ms interval; asking for two leaves room for
    // scheduling delays.
    EXPECT_GE(ticksWithin(timer, 1000), 2);
}

TEST(WindowTimer, RestartsItsCountdownWhenAValueChanges)
{
    WindowTimer timer;
    timer.setInterval(400);
    QTimer nudge; // alternate between two intervals every 250 ms: never reaches a tick
    bool flip = false;
    QObject::connect(&nudge, &QTimer::timeout,
                     [&] { timer.setInterval((flip = !flip) ? 401 : 400); });
    nudge.start(250);
    // Each change restarts the countdown at 250, 500, 750 ms and so on, so neither 400 nor 401 ms
    // ever passes.
    EXPECT_EQ(ticksWithin(timer, 1200), 0);
}

TEST(WindowTimer, NeverTicksWhenDisabledOrWithIntervalZero)
{
    WindowTimer disabled;
    disabled.setInterval(50);
    disabled.setEnabled(false);
    WindowTimer zero;
    zero.setInterval(0);
    EXPECT_EQ(ticksWithin(disabled, 300), 0);
    EXPECT_EQ(ticksWithin(zero, 300), 0);
}

TEST(WindowTimer, AClockTimerTicksJustAfterEachSecondOfTheSystemClock)
{
    LinuxPlatform platform;
    WindowTimer timer;
    timer.alignToClock(platform, std::chrono::seconds(1));
    std::vector<qint64> phases;
    QObject::connect(&timer, &WindowTimer::tick,
                     [&] { phases.push_back(QDateTime::currentMSecsSinceEpoch() % 1000); });
    // A 2600 ms wait always spans two or three second boundaries, whatever its starting phase,
    // which gives the bounds below.
    ticksWithin(timer, 2600);
    ASSERT_GE(phases.size(), 2u);
    EXPECT_LE(phases.size(), 3u);
    for (const qint64 phase : phases)
        EXPECT_LT(phase, 200) << "ticked " << phase << " ms after the second";
}

// An alarm on the system's clock, with a wait for its ring.
struct WaitedAlarm {
    // How long the ring took, waiting up to `limit` ms; -1 for no ring.
    qint64 msecsToRing(int limit)
    {
        // Reset so each wait counts only its own ring.
        rang = false;
        QElapsedTimer elapsed;
        elapsed.start();
        // The single-shot timer ends the loop after `limit` ms if the alarm has not rung, which
        // gives -1.
        giveUp.start(limit);
        loop.exec();
        return rang ? elapsed.elapsed() : -1;
    }

    QEventLoop loop;
    QTimer giveUp;
    bool rang = false;
    // The loop, timer and flag are declared before the alarm, so they exist when its callback is
    // made. Members are destroyed in reverse order, so the alarm goes first and cannot ring into a
    // destroyed loop.
    std::unique_ptr<WallClockAlarm> alarm = systemClockAlarm([this] {
        rang = true;
        loop.quit();
    });
    WaitedAlarm()
    {
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    }
};

TEST(SystemClockAlarm, RingsAtItsMomentOnlyAsLastSet)
{
    WaitedAlarm waited;
    WallClockAlarm &alarm = *waited.alarm;
    const QDateTime moment = QDateTime::currentDateTime().addMSecs(300);
    alarm.ringAt(moment);
    const qint64 ringAfter = waited.msecsToRing(2000);
    EXPECT_GE(QDateTime::currentDateTime(), moment) << "never before its moment";
    // Together with the time check above, this shows the ring is never early; 250 ms rather than
    // 300 leaves room for timing slack.
    EXPECT_GE(ringAfter, 250);
    EXPECT_LT(ringAfter, 1000);

    alarm.ringAt(QDateTime::currentDateTime().addSecs(-5));
    EXPECT_GE(waited.msecsToRing(1000), 0) << "a moment passed rings at once";

    alarm.ringAt(QDateTime::currentDateTime().addMSecs(200));
    // Setting the alarm again replaces the 200 ms moment with one a minute away, so nothing rings
    // within 600 ms.
    alarm.ringAt(QDateTime::currentDateTime().addSecs(60));
    EXPECT_EQ(waited.msecsToRing(600), -1) << "the later moment replaced the earlier";
    alarm.ringAt(QDateTime::currentDateTime().addMSecs(200));
    alarm.cancel();
    EXPECT_EQ(waited.msecsToRing(600), -1) << "cancelled";
}

// The toolkit's choices hold while it starts and leave the environment as it was, unset or set
// by the user, for the programs the widget starts.
TEST(ToolkitEnvironment, HoldsWhileTheToolkitStartsAndThenPutsTheUsersBack)
{
    const char *const name = "QT_XCB_NO_MITSHM";
    for (const std::optional<QByteArray> &users :
         {std::optional<QByteArray>(), std::optional<QByteArray>("0")}) {
        // Runs once with the variable unset and once with a user's value of "0".
        if (users)
            qputenv(name, *users);
        else
            qunsetenv(name);
        {
            ToolkitEnvironment toolkit;
            // While the object lives, the toolkit's value "1" holds, whatever the user had.
            EXPECT_EQ(qgetenv(name), "1");
            toolkit.restore();
            EXPECT_EQ(qEnvironmentVariableIsSet(name), users.has_value());
            EXPECT_EQ(qgetenv(name), users.value_or(QByteArray()));
        }
        EXPECT_EQ(qgetenv(name), users.value_or(QByteArray())) << "the destructor keeps it";
    }
    // Leaves the variable unset so later tests start clean.
    qunsetenv(name);
}

TEST(EndRequest, IsHonouredOnlyWhenTheMainLoopRuns)
{
    EndRequest end;
    // Requested before any loop runs.
    end.request();
    // A modal box's loop that runs before or inside the main loop is not ended by it.
    QEventLoop box;
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer::singleShot(400, &box, &QEventLoop::quit);
    box.exec();
    // 390 rather than 400 allows for timer slack. The box's loop ran its full time, untouched by
    // the pending request.
    EXPECT_GE(elapsed.elapsed(), 390);
    EXPECT_TRUE(end.isRequested());

    elapsed.restart();
    // If the request were not honoured, this ends the loop with 1 after five seconds, and the
    // checks below fail instead of the test hanging.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // a safety net
    EXPECT_EQ(end.runMainLoop(), 0);
    EXPECT_LT(elapsed.elapsed(), 1000);
}

} // namespace
} // namespace tervalo
