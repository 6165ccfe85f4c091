// SPDX-License-Identifier: MIT
#include "platform/SystemClockAlarm.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace tervalo {

namespace {

class SystemClockAlarm final : public WallClockAlarm {
public:
    explicit SystemClockAlarm(std::function<void()> onRing)
        : onRing(std::move(onRing))
        , timerFile(timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC))
    {
        if (timerFile >= 0) {
            notifier = std::make_unique<QSocketNotifier>(timerFile, QSocketNotifier::Read);
            QObject::connect(notifier.get(), &QSocketNotifier::activated,
                             [this] { onTimerFileReadable(); });
        } else {
            fallback.setSingleShot(true);
            fallback.setTimerType(Qt::PreciseTimer);
            QObject::connect(&fallback, &QTimer::timeout, [this] { this->onRing(); });
        }
    }

    ~SystemClockAlarm() override
    {
        notifier.reset();
        if (timerFile >= 0)
            ::close(timerFile);
    }

    void ringAt(const QDateTime &moment) override
    {
        if (timerFile < 0) {
            // A monotonic timer can ring a millisecond early; the margin keeps it past the moment.
            const qint64 delay =
                moment.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch() + 1;
            fallback.start(static_cast<int>(std::clamp<qint64>(delay, 0, 24 * 3600 * 1000)));
            return;
        }
        // A moment of zero would disarm the timer rather than set it.
        const qint64 msecs = std::max<qint64>(moment.toMSecsSinceEpoch(), 1);
        itimerspec when{};
        when.it_value.tv_sec = msecs / 1000;
        when.it_value.tv_nsec = (msecs % 1000) * 1000000;
        timerfd_settime(timerFile, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr);
    }

    void cancel() override
    {
        fallback.stop();
        if (timerFile >= 0) {
            const itimerspec disarmed{};
            timerfd_settime(timerFile, 0, &disarmed, nullptr);
        }
    }

private:
    // Rings for the moment reached and for the clock being set (ECANCELED); a wake-up with
    // nothing to read is no ring.
    void onTimerFileReadable()
    {
        std::uint64_t expirations = 0;
        if (::read(timerFile, &expirations, sizeof expirations) < 0 && errno != ECANCELED)
            return;
        onRing();
    }

    std::function<void()> onRing;
    int timerFile;
    std::unique_ptr<QSocketNotifier> notifier;
    QTimer fallback;
};

} // namespace

std::unique_ptr<WallClockAlarm> systemClockAlarm(std::function<void()> onRing)
{
    return std::make_unique<SystemClockAlarm>(std::move(onRing));
}

} // namespace tervalo
