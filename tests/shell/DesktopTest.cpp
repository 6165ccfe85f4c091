// SPDX-License-Identifier: MIT
#include "settings/DataFiles.h"
#include "support/Files.h"
#include "support/IsolatedProgram.h"
#include "support/Processes.h"
#include "support/QtPrinting.h"
#include "support/VirtualDesktop.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include <unistd.h>

namespace tervalo {
namespace {

// The real program on a real X server, in private namespaces.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::optional<QString> reason = test::IsolatedProgram::unavailableReason())
            GTEST_SKIP() << "the real executable is not started: " << reason->toStdString();
        if (const std::optional<QString> reason = desktop.unavailableReason())
            GTEST_SKIP() << "no virtual desktop: " << reason->toStdString();
    }

    // Starts the program on the virtual desktop with these settings and the shipped towns, in
    // a session with these variables besides the test's own.
    void startOnTheDesktop(const QByteArray &settings,
                           const std::map<QString, QString> &session = {})
    {
        program.writeDataFile(SettingsFileName, settings);
        program.writeDataFile(TownDirectoryFileName,
                              test::installedDataFile(QStringLiteral("cities.xml")));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("DISPLAY"), desktop.display());
        for (const auto &[name, value] : session)
            environment.insert(name, value);
        program.start({}, environment.toStringList());
    }

    // The sizes of the two faces at the stored settings' place: the clock with the weather and
    // the forecast panel, and the clock alone.
    static constexpr QSize WeatherFace{520, 235};
    static constexpr QSize ClockFace{500, 170};

    // Starts the program with these settings and waits until its window shows the face of this
    // size: the clock comes at once, the weather once the first forecast is in. Empty if it
    // never did.
    std::optional<QRect> startWith(const QByteArray &settings, QSize face,
                                   const std::map<QString, QString> &session = {})
    {
        startOnTheDesktop(settings, session);
        if (!program.waitUntilRunning(20000))
            return std::nullopt;
        std::optional<QRect> geometry;
        if (!test::waitFor(
                [&] {
                    geometry = desktop.windowGeometry(QStringLiteral("Tervalo"));
                    return geometry && geometry->size() == face;
                },
                20000))
            return std::nullopt;
        QThread::msleep(1500); // the compositor draws the frame
        return geometry;
    }

    // The brightest of a few pixels around a point of the screen.
    static int brightestAround(const QImage &screen, QPoint centre)
    {
        int brightest = 0;
        for (int dy = -10; dy <= 10; dy += 5)
            for (int dx = -10; dx <= 10; dx += 5)
                brightest = std::max(brightest, qGray(screen.pixel(centre + QPoint(dx, dy))));
        return brightest;
    }

    // Runs the first item of the widget's menu, "Обновить" in either face, as a user does.
    void chooseUpdate(const QRect &window)
    {
        desktop.click(window.topLeft() + QPoint(60, 150), 3);
        QThread::msleep(1000); // the menu comes up
        desktop.pressKeys({QStringLiteral("Down"), QStringLiteral("Return")});
    }

    // Settings that choose the XML export, whose stand-in serves the towns that misbehave.
    static QByteArray withTheXmlExport(QByteArray settings)
    {
        return settings.replace("[ForecastSource]\nSource=1", "[ForecastSource]\nSource=0");
    }

    // Opens the settings dialog from the widget's menu, as a user does; the dialog's corner.
    QPoint openTheSettings(const QRect &widget)
    {
        desktop.click(widget.topLeft() + QPoint(60, 150), 3);
        QThread::msleep(1000); // the menu comes up
        desktop.pressKeys({QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Return")});
        QThread::msleep(1500);
        // The dialog comes up centred over the widget; its places are the dialog's own.
        return widget.center() - QPoint(199, 142);
    }
    void pressApply(QPoint dialog) { desktop.click(dialog + QPoint(272, 265), 1); }
    // On the page "Погода", replaces the town box's text by typing, as a user does.
    void typeIntoTheTownBox(QPoint dialog, const QString &text)
    {
        desktop.click(dialog + QPoint(88, 10), 1); // the page "Погода"
        QThread::msleep(300);
        desktop.click(dialog + QPoint(150, 71), 1); // the town box
        desktop.pressKeys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
        desktop.typeText(text);
    }

    void endAndExpectSaved(const QByteArray &settings)
    {
        ASSERT_TRUE(program.terminate(20000));
        EXPECT_EQ(program.process().exitCode(), 0);
        EXPECT_EQ(program.readDataFile(SettingsFileName), settings) << "saved unchanged at the end";
    }

    test::VirtualDesktop desktop;
    test::IsolatedProgram program;
};

TEST_F(DesktopTest, OfflineTheWidgetIsASeeThroughBorderlessClockAtItsStoredPlace)
{
    // No network here: the widget shows the clock-only face, whose size is stored.
    QByteArray settings = test::installedDataFile(QStringLiteral("Tervalo.ini"));
    settings.replace("ValueTop=40", "ValueTop=70").replace("ValueLeft=40", "ValueLeft=90");
    settings.replace("ValueHeight=235", "ValueHeight=170")
        .replace("ValueWidth=520", "ValueWidth=500");
    const std::optional<QRect> geometry = startWith(settings, ClockFace);
    ASSERT_TRUE(geometry.has_value()) << "the window did not appear";
    EXPECT_EQ(*geometry, QRect(90, 70, 500, 170))
        << "no frame around it, at the stored place and size";

    const QImage screen = desktop.screenshot();
    ASSERT_FALSE(screen.isNull());
    // Inside the window, above the background and left of the centred flip cards: nothing paints.
    EXPECT_EQ(screen.pixelColor(geometry->topLeft() + QPoint(20, 5)),
              test::VirtualDesktop::DesktopColour);
    // The flip cards do paint.
    EXPECT_NE(screen.pixelColor(geometry->topLeft() + QPoint(175, 40)),
              test::VirtualDesktop::DesktopColour);
    endAndExpectSaved(settings);
}

// Under GNOME Qt would load its GTK theme, which maps GTK and, through it, OpenGL: the widget
// takes Qt's own GNOME theme instead. A theme the user chose is still the one loaded.
TEST_F(DesktopTest, UnderGnomeTheProgramMapsNoThemePluginUnlessTheUserChoseOne)
{
    const auto mappedFiles = [this] {
        return test::readFileBytes(
            QStringLiteral("/proc/%1/maps").arg(program.process().processId()));
    };
    const QByteArray settings = test::installedDataFile(QStringLiteral("Tervalo.ini"));
    const std::map<QString, QString> gnome{
        {QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME")}};
    ASSERT_TRUE(startWith(settings, ClockFace, gnome)) << "the window did not appear";
    const QByteArray maps = mappedFiles();
    ASSERT_TRUE(maps.contains("libQt6Widgets")) << "the program's own maps";
    EXPECT_FALSE(maps.contains("/platformthemes/")) << "a theme plugin is loaded";
    EXPECT_FALSE(maps.contains("libgtk-3")) << "GTK is loaded";
    ASSERT_TRUE(program.terminate(20000));

    const QString gtkTheme = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                             QStringLiteral("/platformthemes/libqgtk3.so");
    if (!QFileInfo::exists(gtkTheme))
        GTEST_SKIP() << "Qt's GTK theme is not installed: " << gtkTheme.toStdString();
    std::map<QString, QString> chosen = gnome;
    chosen[QStringLiteral("QT_QPA_PLATFORMTHEME")] = QStringLiteral("gtk3");
    ASSERT_TRUE(startWith(settings, ClockFace, chosen)) << "the window did not appear";
    EXPECT_TRUE(mappedFiles().contains("/platformthemes/libqgtk3.so"));
    ASSERT_TRUE(program.terminate(20000));
}

// A desktop clock is there at login, however long the forecast takes: with a service that
// answers only after twenty seconds, the clock is on the screen within three, at its stored
// place, and the weather follows when the answer comes.
TEST_F(DesktopTest, TheClockIsOnTheScreenWhileTheFirstForecastIsAwaited)
{
    program.serveTheServicesOnLoopback();
    QByteArray settings = withTheXmlExport(test::installedDataFile(QStringLiteral("Tervalo.ini")));
    settings.replace("CityIDSave=27612", "CityIDSave=late");
    QElapsedTimer sinceTheStart;
    sinceTheStart.start();
    startOnTheDesktop(settings);

    std::optional<QRect> clock;
    ASSERT_TRUE(test::waitFor(
        [&] { return (clock = desktop.windowGeometry(QStringLiteral("Tervalo"))).has_value(); },
        10000))
        << "the window did not appear";
    EXPECT_LT(sinceTheStart.elapsed(), 3000);
    // The clock-only face at the stored place, also well into the wait for the answer; the
    // window may be wider than its background then, which shows nothing.
    const auto expectTheClockAlone = [&](const QRect &window) {
        EXPECT_EQ(window.topLeft(), QPoint(40, 40)) << "at the stored place";
        EXPECT_EQ(window.height(), ClockFace.height()) << "the clock alone, without the panel";
        EXPECT_NE(desktop.screenshot().pixelColor(window.topLeft() + QPoint(175, 40)),
                  test::VirtualDesktop::DesktopColour)
            << "the flip cards paint";
    };
    QThread::msleep(1500); // the compositor draws the first frame
    expectTheClockAlone(*clock);
    QThread::msleep(5000);
    clock = desktop.windowGeometry(QStringLiteral("Tervalo"));
    ASSERT_TRUE(clock.has_value());
    expectTheClockAlone(*clock);

    std::optional<QRect> weather;
    EXPECT_TRUE(test::waitFor(
        [&] {
            weather = desktop.windowGeometry(QStringLiteral("Tervalo"));
            return weather && weather->size() == WeatherFace;
        },
        30000))
        << "the weather did not follow";
    endAndExpectSaved(settings);
}

TEST_F(DesktopTest, OnlineTheWidgetShowsTheForecastOfTheService)
{
    program.serveTheServicesOnLoopback();
    const QByteArray settings =
        withTheXmlExport(test::installedDataFile(QStringLiteral("Tervalo.ini")));
    const std::optional<QRect> geometry = startWith(settings, WeatherFace);
    ASSERT_TRUE(geometry.has_value()) << "the window did not appear";
    EXPECT_EQ(*geometry, QRect(40, 40, 520, 235)) << "the weather face with the forecast panel";

    const QByteArray requests = test::readFileBytes(program.serviceRequestLog());
    EXPECT_TRUE(requests.contains("GET /weather-ng/forecasts/27612.xml HTTP/1.1"))
        << requests.toStdString();
    // The snow cloud of the forecast, bright over the dark background of the weather.
    const QImage screen = desktop.screenshot();
    ASSERT_FALSE(screen.isNull());
    EXPECT_GT(brightestAround(screen, geometry->topLeft() + QPoint(300 + 108, 50)), 200);
    endAndExpectSaved(settings);
}

// The weather face's window is larger than what it paints: beside and between its panels the
// desktop shows through, and there the mouse reaches the desktop too. A press there neither
// opens the widget's menu nor moves it; on the panels it does both.
TEST_F(DesktopTest, TheMouseGoesThroughWhereTheWidgetIsSeeThrough)
{
    program.serveTheServicesOnLoopback();
    const std::optional<QRect> widget = startWith(
        withTheXmlExport(test::installedDataFile(QStringLiteral("Tervalo.ini"))), WeatherFace);
    ASSERT_TRUE(widget.has_value()) << "the window did not appear";
    ASSERT_TRUE(desktop.recordDesktopPresses({1000, 580})) << "xev records no presses";
    const QString tervalo = QStringLiteral("tervalo");
    ASSERT_EQ(desktop.windowsShownBy(tervalo), 1);
    const QPoint corner = widget->topLeft();
    const auto pressesAt = [&](QPoint at) {
        const std::vector<QPoint> presses = desktop.desktopPresses();
        return std::count(presses.begin(), presses.end(), at);
    };
    // Whether the press that `press` gives at `at` reaches the desktop.
    const auto reachesTheDesktop = [&](QPoint at, const auto &press) {
        const auto before = pressesAt(at);
        press();
        return test::waitFor([&] { return pressesAt(at) > before; });
    };

    // Between the panels, beside the big picture, below it.
    for (const QPoint &inWindow : {QPoint(60, 178), QPoint(510, 100), QPoint(515, 225)}) {
        SCOPED_TRACE(testing::Message() << inWindow.x() << "," << inWindow.y());
        const QPoint at = corner + inWindow;
        EXPECT_TRUE(reachesTheDesktop(at, [&] { desktop.click(at, 3); }));
        EXPECT_EQ(desktop.windowsShownBy(tervalo), 1) << "a menu opened";
    }
    const QPoint between = corner + QPoint(60, 178);
    EXPECT_TRUE(
        reachesTheDesktop(between, [&] { desktop.drag(between, between + QPoint(150, 80), 1); }));
    EXPECT_EQ(desktop.windowGeometry(QStringLiteral("Tervalo")), widget) << "the widget moved";

    // On the main panel the widget has the mouse.
    const QPoint onPanel = corner + QPoint(60, 100);
    desktop.click(onPanel, 3);
    EXPECT_TRUE(test::waitFor([&] { return desktop.windowsShownBy(tervalo) == 2; })) << "no menu";
    desktop.pressKeys({QStringLiteral("Escape")});
    EXPECT_TRUE(test::waitFor([&] { return desktop.windowsShownBy(tervalo) == 1; }));
    desktop.drag(onPanel, onPanel + QPoint(100, 60), 1);
    EXPECT_TRUE(test::waitFor([&] {
        return desktop.windowGeometry(QStringLiteral("Tervalo")) == widget->translated(100, 60);
    })) << "the widget was not dragged";
    EXPECT_EQ(pressesAt(onPanel), 0) << "a press on the panel reached the desktop";
    ASSERT_TRUE(program.terminate(20000));
    EXPECT_EQ(program.process().exitCode(), 0);
}

// The classic weather face paints about 500 pixels of its 520-pixel window: dragged near the
// screen's right and bottom edges, what it paints comes to touch them and the window reaches past.
TEST_F(DesktopTest, ADraggedWidgetSnapsByItsPaintedEdges)
{
    program.serveTheServicesOnLoopback();
    const std::optional<QRect> widget = startWith(
        withTheXmlExport(test::installedDataFile(QStringLiteral("Tervalo.ini"))), WeatherFace);
    ASSERT_TRUE(widget.has_value()) << "the window did not appear";
    // How far a pixel of the screen differs from the desktop's colour.
    const auto differenceAt = [](const QImage &shot, QPoint at) {
        const QColor seen = shot.pixelColor(at);
        const QColor desktop = test::VirtualDesktop::DesktopColour;
        return std::max({std::abs(seen.red() - desktop.red()),
                         std::abs(seen.green() - desktop.green()),
                         std::abs(seen.blue() - desktop.blue())});
    };
    // Painted as the window takes the mouse: not the faintest glows, which hardly show.
    const auto paintedAt = [&](const QImage &shot, QPoint at) {
        return differenceAt(shot, at) > 24;
    };
    // Where, in the window, the face's painting ends on the right: the panel, or a cloud
    // reaching a little past it. A soft edge fades over a few pixels, and the window takes the
    // mouse from a tone of it that the screen shows between a faint and a clear difference
    // (the night's cloud fades over more pixels than the day's).
    const QImage before = desktop.screenshot();
    const auto paintedWidthAbove = [&](int difference) {
        for (int x = widget->right(); x > widget->left(); --x)
            for (int y = widget->top(); y <= widget->bottom(); ++y)
                if (differenceAt(before, {x, y}) > difference)
                    return x - widget->left() + 1;
        return 0;
    };
    const int clearWidth = paintedWidthAbove(24);
    const int faintWidth = paintedWidthAbove(8);
    ASSERT_GE(clearWidth, 500);
    ASSERT_LT(faintWidth, WeatherFace.width());

    const QSize screen = before.size();
    // Dropped with the painted right edge 6 pixels and the panels' bottom 5 short of the screen's.
    const QPoint grip = widget->topLeft() + QPoint(60, 100);
    const QPoint dropped(screen.width() - faintWidth - 6,
                         screen.height() - WeatherFace.height() - 5);
    desktop.drag(grip, grip + dropped - widget->topLeft(), 1);

    std::optional<QRect> snapped;
    EXPECT_TRUE(test::waitFor([&] {
        snapped = desktop.windowGeometry(QStringLiteral("Tervalo"));
        const QImage shot = desktop.screenshot();
        return snapped && snapped->x() > dropped.x() && snapped->y() > dropped.y() &&
               paintedAt(shot, {snapped->x() + 60, screen.height() - 1});
    })) << "the panels do not touch the bottom edge";
    ASSERT_TRUE(snapped.has_value());
    // Within a pixel: the screenshot sees the blend, the window its pictures' alpha.
    EXPECT_GE(snapped->x(), screen.width() - faintWidth - 1)
        << "the painted right edge past the screen's";
    EXPECT_LE(snapped->x(), screen.width() - clearWidth + 1)
        << "the painted right edge short of the screen's";
    EXPECT_GE(snapped->bottom(), screen.height() - 1);
    EXPECT_EQ(snapped->size(), WeatherFace);
    ASSERT_TRUE(program.terminate(20000));
    EXPECT_EQ(program.process().exitCode(), 0);
}

// A new install as shipped: Open-Meteo's host answers over HTTPS with a certificate of the test
// authority, which the namespace's system bundle holds.
TEST_F(DesktopTest, OnlineANewInstallShowsOpenMeteosWeather)
{
    program.serveTheServicesOnLoopback();
    const QByteArray settings = test::installedDataFile(QStringLiteral("Tervalo.ini"));
    const std::optional<QRect> geometry = startWith(settings, WeatherFace);
    ASSERT_TRUE(geometry.has_value()) << "the window did not appear";
    EXPECT_EQ(*geometry, QRect(40, 40, 520, 235)) << "the weather face, not the clock-only one";

    const QByteArray requests = test::readFileBytes(program.serviceRequestLog());
    EXPECT_TRUE(requests.contains("GET /v1/forecast?latitude=55.8333&longitude=37.6167&"))
        << requests.toStdString();
    EXPECT_FALSE(requests.contains("/weather-ng/")) << requests.toStdString();
    EXPECT_FALSE(desktop.windowGeometry(QStringLiteral("Confirm"))) << "no failure box";
    const QImage screen = desktop.screenshot();
    ASSERT_FALSE(screen.isNull());
    // The snow cloud of the stand-in's answer, bright over the dark background of the weather.
    EXPECT_GT(brightestAround(screen, geometry->topLeft() + QPoint(300 + 108, 50)), 200);
    // For the project's documents: the window with a little of the desktop around it.
    screen.copy(geometry->adjusted(-20, -20, 20, 20))
        .save(QStringLiteral("open-meteo-desktop.png"));
    endAndExpectSaved(settings);
}

// In tray mode the widget is a tool window, which the toolkit does not count as a window: the
// forecast failure box closing must not look like the last window closing.
TEST_F(DesktopTest, InTrayModeTheProgramOutlivesTheForecastFailureBox)
{
    ASSERT_TRUE(desktop.addNotificationArea()) << "trayer did not start";
    program.serveTheServicesOnLoopback();
    QByteArray settings = test::installedDataFile(QStringLiteral("Tervalo.ini"));
    // The first forecast is served, every later request fails.
    settings.replace("CityIDSave=27612", "CityIDSave=firstonly");
    settings = withTheXmlExport(settings);
    settings.replace("[IconStatus]\nChecked=0", "[IconStatus]\nChecked=1");
    const std::optional<QRect> geometry = startWith(settings, WeatherFace);
    ASSERT_TRUE(geometry.has_value()) << "the window did not appear";

    chooseUpdate(*geometry);
    ASSERT_TRUE(desktop.pressKeysIn(QStringLiteral("Confirm"), {QStringLiteral("Return")}, 10000))
        << "no forecast failure box";
    ASSERT_FALSE(program.process().waitForFinished(2000)) << "the program ended with the box";
    EXPECT_FALSE(desktop.windowGeometry(QStringLiteral("Confirm"))) << "the box is closed";
    ASSERT_TRUE(program.terminate(20000));
    EXPECT_EQ(program.process().exitCode(), 0);
}

// The digital clock-only face shows seconds. "Обновить" brings the weather, whose answer takes
// seconds to come; the clock goes on meanwhile.
TEST_F(DesktopTest, TheClockGoesOnWhileASlowForecastIsAwaited)
{
    program.serveTheServicesOnLoopback();
    QByteArray settings = test::installedDataFile(QStringLiteral("Tervalo.ini"));
    settings.replace("CityIDSave=27612", "CityIDSave=delayed");
    settings = withTheXmlExport(settings);
    settings.replace("[ClockMode]\nChecked=1", "[ClockMode]\nChecked=0");
    settings.replace("CurrentMode=0", "CurrentMode=1");
    const std::optional<QRect> geometry = startWith(settings, ClockFace);
    ASSERT_TRUE(geometry.has_value()) << "the window did not appear";

    chooseUpdate(*geometry);
    // Both pictures are taken within the three seconds the answer takes after its request.
    QElapsedTimer elapsed;
    elapsed.start();
    while (!test::readFileBytes(program.serviceRequestLog()).contains("delayed.xml") &&
           elapsed.elapsed() < 10000)
        QThread::msleep(50);
    ASSERT_LT(elapsed.elapsed(), 10000) << "the forecast was not asked for";
    const QRect clock(geometry->topLeft(), QSize(geometry->width(), 150));
    const QImage before = desktop.screenshot().copy(clock);
    QThread::msleep(1100);
    const QImage after = desktop.screenshot().copy(clock);
    EXPECT_NE(before, after) << "the clock stood still while the forecast was awaited";
    ASSERT_TRUE(program.terminate(20000));
}

// The times, in seconds since the epoch, at which the stand-in service was asked for a path.
std::vector<double> requestTimes(const QString &log, const QByteArray &path)
{
    std::vector<double> times;
    for (const QByteArray &line : test::readFileBytes(log).split('\n')) {
        const QJsonObject request = QJsonDocument::fromJson(line).object();
        if (request.value(QStringLiteral("line")).toString().toUtf8().contains(path))
            times.push_back(request.value(QStringLiteral("time")).toDouble());
    }
    return times;
}

double secondsSinceBoot()
{
    return test::readFileBytes(QStringLiteral("/proc/uptime")).split(' ').front().toDouble();
}

// When a process started, in seconds since boot.
double startedSinceBoot(qint64 pid)
{
    const QByteArray stat = test::readFileBytes(QStringLiteral("/proc/%1/stat").arg(pid));
    // The fields after the command's closing parenthesis, the start time the 20th of them.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.value(19).toDouble() / double(::sysconf(_SC_CLK_TCK));
}

// A user opens the settings from the widget's menu, types part of a town's name, picks another
// skin and presses Apply: the program saves, ends, and comes back as a new process that shows
// the new town in the new skin. The new process starts while the old one is still saving and
// waits for it to end before it reads the settings.
TEST_F(DesktopTest, ApplyRestartsTheProgramWithTheNewSettings)
{
    program.serveTheServicesOnLoopback();
    const std::optional<QRect> widget = startWith(
        withTheXmlExport(test::installedDataFile(QStringLiteral("Tervalo.ini"))), WeatherFace);
    ASSERT_TRUE(widget.has_value()) << "the window did not appear";

    const QPoint dialog = openTheSettings(*widget);
    const auto at = [&dialog](int x, int y) { return dialog + QPoint(x, y); };
    typeIntoTheTownBox(dialog, QStringLiteral("санкт"));
    desktop.click(at(145, 10), 1); // the page "Стиль"
    QThread::msleep(300);
    desktop.click(at(100, 155), 1); // the skin list
    QThread::msleep(500);
    desktop.pressKeys({QStringLiteral("Down"), QStringLiteral("Return")});
    QThread::msleep(300);
    // The dialog as the user leaves it, for whoever looks into a failure below.
    desktop.screenshot().save(QDir::temp().filePath(QStringLiteral("tervalo-before-apply.png")));

    pressApply(dialog);
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_TRUE(program.process().waitForFinished(20000)) << "the old program did not end";
    const double oldEnded = QDateTime::currentMSecsSinceEpoch() / 1000.0;
    const double oldEndedSinceBoot = secondsSinceBoot();
    EXPECT_EQ(program.process().exitCode(), 0);
    // The restart's own short-lived fork of the old program may still be seen for a moment.
    std::vector<qint64> running;
    while ((running = test::processesOn(desktop.display(), QStringLiteral(TERVALO_EXECUTABLE)))
                   .size() != 1 &&
           elapsed.elapsed() < 20000)
        QThread::msleep(50);
    ASSERT_EQ(running.size(), 1u) << "not exactly one new program runs";
    const qint64 newProcess = running.front();
    EXPECT_LT(startedSinceBoot(newProcess), oldEndedSinceBoot)
        << "the new program was started only after the old one had ended";

    const QByteArray saved = program.readDataFile(SettingsFileName);
    EXPECT_TRUE(saved.contains("CityIDSave=26063")) << saved.constData();
    EXPECT_TRUE(saved.contains("CityNameSave=Санкт-Петербург")) << saved.constData();
    EXPECT_TRUE(saved.contains("CurrentMode=1")) << saved.constData();

    // The new program shows the new town: it asks for its forecast after the old one ended.
    while (elapsed.elapsed() < 40000 &&
           requestTimes(program.serviceRequestLog(), "26063.xml").size() < 2)
        QThread::msleep(100);
    const std::vector<double> asked = requestTimes(program.serviceRequestLog(), "26063.xml");
    ASSERT_EQ(asked.size(), 2u) << "Apply's check and the new program's first update";
    EXPECT_LT(asked[0], oldEnded);
    EXPECT_GT(asked[1], oldEnded - 0.05) << "the new program read the settings too early";
    std::optional<QRect> newWindow;
    while (!(newWindow = desktop.windowGeometry(QStringLiteral("Tervalo"))) &&
           elapsed.elapsed() < 40000)
        QThread::msleep(100);
    EXPECT_TRUE(newWindow.has_value()) << "the new program shows no window";

    ::kill(static_cast<pid_t>(newProcess), SIGTERM);
    for (int wait = 0; wait < 100 && ::kill(static_cast<pid_t>(newProcess), 0) == 0; ++wait)
        QThread::msleep(100);
    EXPECT_NE(::kill(static_cast<pid_t>(newProcess), 0), 0) << "the new program did not end";
}

// A town the directory does not hold, as a new user finds it: typed into the town box, picked
// from the places found, applied; the new program asks Open-Meteo for that place and shows it.
TEST_F(DesktopTest, APlaceFoundWorldwideIsShownAfterApply)
{
    program.serveTheServicesOnLoopback();
    const std::optional<QRect> widget =
        startWith(test::installedDataFile(QStringLiteral("Tervalo.ini")), WeatherFace);
    ASSERT_TRUE(widget.has_value()) << "the window did not appear";

    const QPoint dialog = openTheSettings(*widget);
    typeIntoTheTownBox(dialog, QStringLiteral("Выборг"));
    ASSERT_TRUE(test::waitFor(
        [&] {
            return test::readFileBytes(program.serviceRequestLog()).contains("/v1/search?name=");
        },
        10000))
        << "the place search was not asked";
    QThread::msleep(1500); // the list comes up
    desktop.screenshot().save(QDir::temp().filePath(QStringLiteral("tervalo-places-found.png")));
    desktop.pressKeys({QStringLiteral("Down"), QStringLiteral("Return")});
    QThread::msleep(300);
    pressApply(dialog);

    ASSERT_TRUE(program.process().waitForFinished(20000)) << "the old program did not end";
    const QByteArray saved = program.readDataFile(SettingsFileName);
    EXPECT_TRUE(saved.contains("CityNameSave=Выборг\n")) << saved.constData();
    EXPECT_TRUE(saved.contains("Latitude=60.70763\n")) << saved.constData();
    // Apply's check and the new program's first update both ask for the place.
    EXPECT_TRUE(test::waitFor(
        [&] {
            return test::readFileBytes(program.serviceRequestLog())
                       .count("/v1/forecast?latitude=60.70763&longitude=28.75283") >= 2;
        },
        30000))
        << "the new program did not ask for the place";
    std::vector<qint64> running;
    EXPECT_TRUE(test::waitFor(
        [&] {
            running = test::processesOn(desktop.display(), QStringLiteral(TERVALO_EXECUTABLE));
            return running.size() == 1 && desktop.windowGeometry(QStringLiteral("Tervalo"));
        },
        20000));
    for (const qint64 pid : running)
        ::kill(static_cast<pid_t>(pid), SIGTERM);
}

// A package upgrade renames the new executable over the running one's: Apply then starts the
// program that stands at the old one's path, the new version.
TEST_F(DesktopTest, ApplyAfterAnUpgradeRestartsTheUpgradedProgram)
{
    program.serveTheServicesOnLoopback();
    program.runTheInstalledProgram();
    const std::optional<QRect> widget = startWith(
        withTheXmlExport(test::installedDataFile(QStringLiteral("Tervalo.ini"))), WeatherFace);
    ASSERT_TRUE(widget.has_value()) << "the window did not appear";
    program.upgradeTheExecutable();

    pressApply(openTheSettings(*widget));
    ASSERT_TRUE(program.process().waitForFinished(20000)) << "the old program did not end";
    EXPECT_EQ(program.process().exitCode(), 0);
    // The restart's own short-lived fork may be seen for a moment beside the new program.
    std::vector<qint64> running;
    test::waitFor(
        [&] {
            running = test::processesOn(desktop.display(), program.executablePath());
            return running.size() == 1;
        },
        20000);
    ASSERT_EQ(running.size(), 1u) << "the upgraded program does not run";
    ::kill(static_cast<pid_t>(running.front()), SIGTERM);
    for (int wait = 0; wait < 100 && ::kill(static_cast<pid_t>(running.front()), 0) == 0; ++wait)
        QThread::msleep(100);
}

} // namespace
} // namespace tervalo
