// SPDX-License-Identifier: MIT
#include "platform/AppError.h"
#include "presentation/ClockFaces.h"
#include "settings/DataFiles.h"
#include "support/Files.h"
#include "support/LoopbackServices.h"
#include "support/WidgetHarness.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace tervalo {
namespace {

// UpdateInterval 20, as SetUp sets it, at 600000 ms a step: 20 × 600000 = 12000000 ms, the
// interval the update and reconnection timers are expected to carry.
constexpr int TwentyStepsMs = 20 * 600000; // an update period of 200 minutes

// Each test gets its own loopback service and a widget harness wired to it. SetUp puts the widget
// online, in clock-and-weather mode, for town 27612, and writes matching settings. A test that
// changes a setting therefore changes both the in-memory value and the stored file.
class UpdateCycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, so no test runs against a service that did not
        // start.
        ASSERT_TRUE(service.isRunning());
        harness.platform.online = true;
        TAppSettings &settings = harness.shared.AppSettings;
        settings.CityID = QStringLiteral("27612");
        settings.UpdateInterval = 20;
        settings.ClockMode = true;
        harness.platform.writeDataFile(SettingsFileName, storedSettings());
    }
    // The installed settings, with the values the tests rely on; the cycle is the same for
    // both sources, and these tests count the XML export's requests.
    static QByteArray storedSettings()
    {
        // QByteArray::replace edits this copy in place and returns it, so the two replacements
        // chain on the same bytes.
        QByteArray settings = test::installedDataFile(QStringLiteral("Tervalo.ini"));
        return settings.replace("Interval=3", "Interval=20").replace("Source=1", "Source=0");
    }
    // Points the version check at a document in the service's /program/ folder and turns the check
    // on, so the next update fetches that document first.
    void versionDocument(const char *name)
    {
        harness.service.versionDocument =
            service.root() + QStringLiteral("/program/") + QLatin1String(name);
        harness.shared.AppSettings.AutoCheckVer = true;
    }
    // Counts received requests whose request line contains path. The bool adds as 0 or 1, and a
    // prefix such as /program/ matches every document under it.
    size_t requestsFor(const char *path) const
    {
        size_t count = 0;
        for (const test::ReceivedRequest &request : service.requests())
            count += request.line.contains(QLatin1String(path));
        return count;
    }
    TForm1 &form() { return *harness.form; }
    // The clock-only face shows the update item inside the clock while the separate update control
    // is hidden.
    bool inClockOnlyFace()
    {
        return form().UpdateInClock->isVisible() && !form().UpdateClick->isVisible();
    }

    // Declared before harness, because members are built in declaration order and harness takes
    // this service's endpoints.
    test::LoopbackForecastService service;
    test::WidgetHarness harness{service.endpoints()};
};

TEST_F(UpdateCycleTest, AnUpdateShowsTheWeatherAndArmsTheTimerWithThePeriod)
{
    // WeatherUpdate returns only once the answer is shown, so the checks below need no waiting.
    form().WeatherUpdate();
    EXPECT_TRUE(harness.platform.messages.empty());
    EXPECT_EQ(form().TemLabel->text(), QStringLiteral("-2°"));
    EXPECT_EQ(form().MainCloud->pictureName(), QStringLiteral("BSNOW"));
    EXPECT_EQ(form().WindRumbLabel->text(), QStringLiteral(" сз"));
    EXPECT_EQ(form().ThreeDay->text(), QStringLiteral("пятница"));
    EXPECT_EQ(form().DateLabel->text(), QStringLiteral("среда, 1 января "));
    EXPECT_EQ(form().TrayIcon1->balloonText(), QStringLiteral("-2°, облачно, временами снег"));
    EXPECT_TRUE(form().AutoUpdate->isEnabled());
    EXPECT_EQ(form().AutoUpdate->interval(), TwentyStepsMs);
    EXPECT_EQ(requestsFor("/program/"), 0u) << "no version check unless asked for";
}

// The answer of the "delayed" town takes seconds. Meanwhile the clock keeps time, and the tick
// of the reconnection timer (due a second after the window was made) waits for the update.
TEST_F(UpdateCycleTest, TheClockGoesOnWhileAnAnswerIsAwaitedAndTheUpdateRunsUninterrupted)
{
    harness.shared.AppSettings.CityID = QStringLiteral("delayed");
    form().setClockFormat(HoursMinutesSeconds);
    // Ticks fire only if WeatherUpdate keeps the event loop running while it waits, so moving
    // clock text proves the loop was not blocked.
    QTimer timePasses; // the test clock runs four times as fast as the real one
    QObject::connect(&timePasses, &QTimer::timeout,
                     [this] { harness.platform.advanceClock(std::chrono::seconds(1)); });
    timePasses.start(250);
    QStringList clockShown;
    QObject::connect(form().TimerModern, &WindowTimer::tick,
                     [this, &clockShown] { clockShown << form().ModernClock->text(); });
    // Tells the reconnection ticks that fire during WeatherUpdate from those that fire after it.
    bool updating = false;
    int reconnectionTicksInside = 0;
    int reconnectionTicksAfter = 0;
    QObject::connect(form().AutoCheckInet, &WindowTimer::tick,
                     [&] { ++(updating ? reconnectionTicksInside : reconnectionTicksAfter); });

    updating = true;
    form().WeatherUpdate();
    updating = false;
    // Several clock ticks within one test second show the same text, so only distinct texts prove
    // the clock moved.
    clockShown.removeDuplicates();
    EXPECT_GE(clockShown.size(), 2)
        << "the clock stood still: " << clockShown.join(u' ').toStdString();
    EXPECT_EQ(form().TemLabel->text(), QStringLiteral("-2°"));
    EXPECT_TRUE(harness.platform.messages.empty());
    EXPECT_EQ(reconnectionTicksInside, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(reconnectionTicksAfter, 1) << "the tick that fell due runs once, afterwards";
}

TEST_F(UpdateCycleTest, WithoutAConnectionTheWidgetFallsBackToTheClock)
{
    // Offline, the connection probe fails before any request reaches the service, and the update
    // timer is switched off rather than left running.
    harness.platform.online = false;
    form().WeatherUpdate();
    EXPECT_TRUE(inClockOnlyFace());
    EXPECT_FALSE(form().AutoUpdate->isEnabled());
    EXPECT_TRUE(service.requests().empty());
    EXPECT_TRUE(harness.platform.messages.empty()) << "the probe's failure is silent";
}

TEST_F(UpdateCycleTest, TheProbeGoesToTheChosenSourcesHost)
{
    harness.service.probeHost = QStringLiteral("export.example");
    harness.service.probePort = 80;
    harness.service.openMeteoProbe = {QStringLiteral("api.open-meteo.example"), 443};
    // Offline, each update stops after its probe, so exactly one probe is recorded per source, in
    // the loop's order.
    harness.platform.online = false;
    for (const int source : {forecast_source::OpenMeteo, forecast_source::XmlExport, 7}) {
        harness.shared.AppSettings.ForecastSource = source;
        form().WeatherUpdate();
    }
    const std::vector<std::pair<QString, int>> expected = {
        {QStringLiteral("api.open-meteo.example"), 443},
        {QStringLiteral("export.example"), 80},
        {QStringLiteral("export.example"), 80}};
    EXPECT_EQ(harness.platform.probes, expected) << "an unknown number is the XML export";
}

TEST_F(UpdateCycleTest, TheVersionCheckAnnouncesAnyOtherVersion)
{
    struct Case {
        const char *document;
        const char *latest;
        bool announced;
    };
    // An empty version from none.xml still counts as another version and is announced, while the
    // same version is not.
    const Case cases[] = {
        {"same.xml", "2.2", false}, {"newer.xml", "2.3", true}, {"none.xml", "", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.document);
        // A fresh harness per case, so the tray icon's visibility and LatestVersion start anew; it
        // shares the fixture's service.
        test::WidgetHarness fresh(service.endpoints());
        fresh.platform.online = true;
        fresh.shared.AppSettings.CityID = QStringLiteral("27612");
        fresh.service.versionDocument =
            service.root() + QStringLiteral("/program/") + QLatin1String(c.document);
        fresh.shared.AppSettings.AutoCheckVer = true;
        QStringList balloons;
        QObject::connect(fresh.form->TrayIcon1, &TrayIcon::balloonShown,
                         [&balloons](const QString &, const QString &text) { balloons << text; });
        fresh.form->WeatherUpdate();
        EXPECT_EQ(fresh.shared.LatestVersion, QLatin1String(c.latest));
        EXPECT_EQ(fresh.form->TrayIcon1->isVisible(), c.announced);
        EXPECT_EQ(balloons, c.announced
                                ? QStringList{QStringLiteral("Появилась новая версия приложения")}
                                : QStringList{});
        EXPECT_EQ(fresh.form->TemLabel->text(), QStringLiteral("-2°"))
            << "the forecast follows the check";
    }
}

TEST_F(UpdateCycleTest, AFailedVersionCheckEndsTheUpdateBeforeTheForecast)
{
    // Both documents make the check throw AppError, and the LatestVersion set beforehand must
    // survive unchanged.
    for (const char *document : {"nested.xml", "missing.xml"}) {
        SCOPED_TRACE(document);
        versionDocument(document);
        harness.shared.LatestVersion = QStringLiteral("earlier");
        EXPECT_THROW(form().WeatherUpdate(), AppError);
        EXPECT_EQ(harness.shared.LatestVersion, QStringLiteral("earlier"));
    }
    // After the two failed checks no forecast request was made, and the temperature keeps the text
    // the form started with.
    EXPECT_EQ(requestsFor("/weather-ng/"), 0u);
    EXPECT_EQ(form().TemLabel->text(), QStringLiteral("+15°"));
}

TEST_F(UpdateCycleTest, EnteringTheWeatherFaceArmsTheTimerBeforeItsFirstUpdate)
{
    // The failing version check makes entering the weather face throw, but only after the update
    // timer has been armed.
    versionDocument("missing.xml");
    EXPECT_THROW(form().ClockAndWeatherModeOn(), AppError);
    EXPECT_TRUE(form().AutoUpdate->isEnabled());
    EXPECT_EQ(form().AutoUpdate->interval(), TwentyStepsMs) << "not left ticking every second";
}

TEST_F(UpdateCycleTest, StartingInTheWeatherFaceShowsItAsSaved)
{
    // With ClockMode set in SetUp, starting shows the weather face with the panel, tooltips,
    // positions and update period checked below.
    form().VerifyMode();
    EXPECT_FALSE(inClockOnlyFace());
    EXPECT_EQ(form().size(), QSize(520, 235)) << "the panel shown, as saved";
    EXPECT_TRUE(form().AddPanel->isChecked());
    EXPECT_TRUE(form().AddPanel->isEnabled());
    EXPECT_EQ(form().CloudLabel->toolTip(), QStringLiteral("облачно, временами снег"));
    EXPECT_EQ(form().TemLabel->toolTip(), QStringLiteral("Прогнозируемая температура"));
    // Hours sits at x 10 in the weather face, against 115 in the clock-only face further down.
    EXPECT_EQ(form().Hours->x(), 10);
    EXPECT_FALSE(form().MainCloud->isHidden());
    EXPECT_FALSE(form().FifthClouds->isHidden());
    EXPECT_EQ(form().AutoUpdate->interval(), TwentyStepsMs);
    EXPECT_TRUE(form().Clock->isEnabled()) << "the classic skin";
}

TEST_F(UpdateCycleTest, AFailedForecastOnEntryLeavesTheClockFaceWithTheTimerArmed)
{
    // The failing town is set both in memory and as CityIDSave in the stored file, so the two
    // agree.
    harness.shared.AppSettings.CityID = QStringLiteral("status500");
    harness.platform.writeDataFile(
        SettingsFileName, storedSettings().replace("CityIDSave=27612", "CityIDSave=status500"));
    form().VerifyMode();
    // The failure is reported in exactly one message, and the widget falls back to the smaller 500
    // × 170 clock face.
    EXPECT_EQ(harness.platform.messages.size(), 1u);
    EXPECT_TRUE(inClockOnlyFace());
    EXPECT_EQ(form().size(), QSize(500, 170));
    EXPECT_TRUE(form().MainCloud->isHidden());
    EXPECT_TRUE(form().AutoUpdate->isEnabled()) << "later updates refresh the hidden weather";
    EXPECT_EQ(form().AutoUpdate->interval(), TwentyStepsMs);
}

TEST_F(UpdateCycleTest, TheClockFaceReturnsToTheWeatherWhenTheConnectionComes)
{
    harness.platform.online = false;
    form().VerifyMode();
    EXPECT_TRUE(inClockOnlyFace());
    EXPECT_TRUE(service.requests().empty());

    // While still offline, the reconnection timer keeps the clock face and rearms itself at the
    // update period.
    form().AutoCheckInetTimer(); // still offline: stays
    EXPECT_TRUE(inClockOnlyFace());
    EXPECT_EQ(form().AutoCheckInet->interval(), TwentyStepsMs);

    harness.platform.online = true;
    form().AutoCheckInetTimer();
    EXPECT_FALSE(inClockOnlyFace());
    EXPECT_EQ(form().TemLabel->text(), QStringLiteral("-2°"));
    // Going online lets the reconnection timer switch to the weather face with exactly one
    // forecast request.
    EXPECT_EQ(requestsFor("/weather-ng/"), 1u) << "one weather update";
}

TEST_F(UpdateCycleTest, TheClockChosenStaysUntilTheUserAsksForAnUpdate)
{
    // Clock mode is turned off both in memory and in the [ClockMode] section of the stored file.
    harness.shared.AppSettings.ClockMode = false;
    harness.platform.writeDataFile(
        SettingsFileName,
        storedSettings().replace("[ClockMode]\nChecked=1", "[ClockMode]\nChecked=0"));
    form().VerifyMode();
    EXPECT_TRUE(inClockOnlyFace());
    EXPECT_EQ(form().Hours->x(), 115);
    // With the weather not chosen, the reconnection timer neither changes the face nor contacts
    // the service.
    form().AutoCheckInetTimer();
    EXPECT_TRUE(inClockOnlyFace()) << "the timer acts only when the weather was chosen";
    EXPECT_TRUE(service.requests().empty());

    // Only the user's own update request brings the weather back.
    form().UpdateInClock->trigger();
    EXPECT_FALSE(inClockOnlyFace());
    EXPECT_EQ(form().TemLabel->text(), QStringLiteral("-2°"));
}

TEST_F(UpdateCycleTest, APeriodOfZeroStopsBothTimers)
{
    // A period of 0 in both places; after start and a reconnection tick, both timers carry
    // interval 0.
    harness.shared.AppSettings.UpdateInterval = 0;
    harness.platform.writeDataFile(SettingsFileName,
                                   storedSettings().replace("Interval=20", "Interval=0"));
    form().VerifyMode();
    form().AutoCheckInetTimer();
    EXPECT_EQ(form().AutoUpdate->interval(), 0);
    EXPECT_EQ(form().AutoCheckInet->interval(), 0);
}

} // namespace
} // namespace tervalo
