// SPDX-License-Identifier: MIT
#include "platform/WindowTimer.h"

#include "platform/NetworkWait.h"
#include "platform/Platform.h"

namespace tervalo {

WindowTimer::WindowTimer(QObject *parent)
    : QObject(parent)
{
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &WindowTimer::onTimeout);
    restart();
}

WindowTimer::~WindowTimer() = default;

void WindowTimer::setEnabled(bool value)
{
    if (enabled == value)
        return;
    enabled = value;
    restart();
}

void WindowTimer::setInterval(int milliseconds)
{
    if (intervalMs == milliseconds)
        return;
    intervalMs = milliseconds;
    restart();
}

void WindowTimer::alignToClock(Platform &platform, std::chrono::milliseconds clockPeriod)
{
    timer.stop();
    wallClock = &platform;
    alarm = platform.createAlarm([this] { onTimeout(); });
    period = clockPeriod;
    restart();
}

void WindowTimer::setClockPeriod(std::chrono::milliseconds clockPeriod)
{
    if (period == clockPeriod)
        return;
    period = clockPeriod;
    restart();
}

void WindowTimer::holdTicksDuring(const NetworkWait &wait)
{
    heldDuring = &wait;
    connect(&wait, &NetworkWait::over, this, &WindowTimer::releaseHeldTick, Qt::QueuedConnection);
}

void WindowTimer::restart()
{
    tickHeld = false;
    scheduleNextTick();
}

void WindowTimer::scheduleNextTick()
{
    const bool ticks = enabled && intervalMs > 0;
    if (alarm) {
        if (!ticks || period.count() <= 0) {
            alarm->cancel();
            return;
        }
        // The multiples are counted from the epoch: local time differs from it by whole
        // minutes, so a new minute on the epoch's count is a new minute on the face.
        const qint64 now = wallClock->msecsSinceEpoch();
        const qint64 step = period.count();
        alarm->ringAt(QDateTime::fromMSecsSinceEpoch(now - now % step + step, Qt::UTC));
    } else if (ticks) {
        timer.start(intervalMs);
    } else {
        timer.stop();
    }
}

void WindowTimer::onTimeout()
{
    // Schedule the next tick first: a handler that opens a modal box must not stop the timer.
    scheduleNextTick();
    if (heldDuring && heldDuring->inProgress()) {
        tickHeld = true;
        return;
    }
    emit tick();
}

void WindowTimer::releaseHeldTick()
{
    if (!tickHeld || heldDuring->inProgress())
        return;
    tickHeld = false;
    emit tick();
}

} // namespace tervalo
