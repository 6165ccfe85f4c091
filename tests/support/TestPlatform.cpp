// SPDX-License-Identifier: MIT
#include "support/TestPlatform.h"

#include "settings/DataFiles.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>

namespace tervalo::test {

// Every call is counted, failing ones too. After failFromReplacement(2), the first call writes,
// and the second and every later one return false without writing; 0 never fails.
bool FaultyFileStore::replace(const QString &path, const QByteArray &contents)
{
    ++count;
    if (firstFailing > 0 && count >= firstFailing)
        return false;
    return real.replace(path, contents);
}

// Rings only through advanceClock. It adds itself to the platform's list when made and removes
// itself when destroyed, if the list still exists.
class TestPlatform::Alarm final : public WallClockAlarm {
public:
    Alarm(std::function<void()> onRing, const std::shared_ptr<std::vector<Alarm *>> &registry)
        : onRing(std::move(onRing))
        , registry(registry)
    {
        registry->push_back(this);
    }
    ~Alarm() override
    {
        if (const auto alarms = registry.lock())
            std::erase(*alarms, this);
    }
    // A new moment replaces any earlier one; nothing rings here.
    void ringAt(const QDateTime &at) override { moment = at; }
    void cancel() override { moment.reset(); }

    std::optional<QDateTime> moment;
    std::function<void()> onRing;

private:
    std::weak_ptr<std::vector<Alarm *>> registry;
};

std::unique_ptr<WallClockAlarm> TestPlatform::createAlarm(std::function<void()> onRing)
{
    return std::make_unique<Alarm>(std::move(onRing), alarms);
}

void TestPlatform::advanceClock(std::chrono::milliseconds span)
{
    // Each pass rescans all alarms for the earliest one due by end, because a ring may set, cancel
    // or create alarms; on equal moments the first registered wins.
    const QDateTime end = clock.addMSecs(span.count());
    for (;;) {
        Alarm *next = nullptr;
        for (Alarm *alarm : *alarms) {
            if (alarm->moment && *alarm->moment <= end && (!next || *alarm->moment < *next->moment))
                next = alarm;
        }
        if (!next)
            break;
        // max keeps the clock from going back for a past alarm. From 12:00 with alarms at 11:59
        // and 12:00:05, advancing 10 s rings 11:59 at 12:00, then 12:00:05 at 12:00:05, and ends
        // at 12:00:10.
        clock = std::max(clock, *next->moment);
        // Cleared before ringing, so a ring that sets its alarm again within end rings again in
        // this same call.
        next->moment.reset();
        next->onRing();
    }
    clock = end;
}

TestPlatform::TestPlatform()
{
    // Made at once, so that writeDataFile works before the program has run.
    QDir().mkpath(dataFolder());
}

void TestPlatform::installDefault(const QString &name, const QByteArray &contents) const
{
    const QString folder = home.filePath(QStringLiteral("share/tervalo/"));
    QDir().mkpath(folder);
    writeFileBytes(folder + name, contents);
}

QString TestPlatform::homeDirectoryOf(const QString &user) const
{
    // Only the test user has a home; any other name gives an empty path.
    return user == userName() ? home.path() : QString();
}

void TestPlatform::showMessage(const MessageBox &box)
{
    // Recorded before the callback runs, so the callback finds the box already in messages.
    messages.push_back(box);
    if (onMessage)
        onMessage(box);
}

bool TestPlatform::canConnect(const QString &host, int port, std::chrono::milliseconds,
                              const std::stop_token &)
{
    // The timeout and stop token are ignored: the answer is online, given at once after recording
    // the probe and running onProbe.
    probes.emplace_back(host, port);
    if (onProbe)
        onProbe();
    return online;
}

QString TestPlatform::dataFolder() const
{
    return dataFolderIn(home.path());
}

void TestPlatform::writeDataFile(const QString &name, const QByteArray &contents) const
{
    writeFileBytes(dataFolder() + name, contents);
}

QByteArray TestPlatform::readDataFile(const QString &name) const
{
    return readFileBytes(dataFolder() + name);
}

} // namespace tervalo::test
