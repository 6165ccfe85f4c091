// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

namespace tervalo {

class NetworkWait;
class Platform;
class WallClockAlarm;

// A window timer: setting the enabled state or the interval to the value it already has
// changes nothing, changing either restarts the countdown from zero, and a disabled timer or
// one with interval 0 never ticks. Ticks come from whichever event loop runs, the main loop
// or a modal box's. A timer aligned to the clock ticks as the wall clock passes each multiple
// of its period instead, so that a clock face driven by it wakes only when the time it shows
// changes, and never lags it.
class WindowTimer : public QObject {
    Q_OBJECT

public:
    static constexpr int DesignInterval = 1000;

    explicit WindowTimer(QObject *parent = nullptr);
    ~WindowTimer() override;

    bool isEnabled() const { return enabled; }
    void setEnabled(bool enabled);
    int interval() const { return intervalMs; }
    void setInterval(int milliseconds);
    // From now on ticks at each multiple of `period` on the platform's clock (each second, each
    // minute); the interval still turns the timer off at 0.
    void alignToClock(Platform &platform, std::chrono::milliseconds period);
    std::chrono::milliseconds clockPeriod() const { return period; }
    void setClockPeriod(std::chrono::milliseconds period);
    // A tick that falls due while a network call is awaited is held until the wait is over,
    // as it would be behind a blocking call; a restart of the countdown drops it.
    void holdTicksDuring(const NetworkWait &wait);

signals:
    void tick();

private:
    void restart();
    void scheduleNextTick();
    void onTimeout();
    void releaseHeldTick();

    QTimer timer;
    bool enabled = true;
    int intervalMs = DesignInterval;
    Platform *wallClock = nullptr; // set when aligned to the clock, with the alarm
    std::unique_ptr<WallClockAlarm> alarm;
    std::chrono::milliseconds period{0};
    const NetworkWait *heldDuring = nullptr;
    bool tickHeld = false;
};

} // namespace tervalo
