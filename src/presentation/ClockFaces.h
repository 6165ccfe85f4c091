// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTime>

#include <chrono>

namespace tervalo {

// The text clock's formats: hours and minutes with the weather, seconds too without it.
inline const QString HoursMinutes = QStringLiteral("hh:nn");
inline const QString HoursMinutesSeconds = QStringLiteral("hh:nn:ss");

// The flip card of a number: "clock" and the number without a leading zero ("clock5").
QString cardName(int number);

// The time in a clock format: "hh" hours 00-23, "nn" minutes, "ss" seconds, ":" the time
// separator of the user's regional settings; any other character stands for itself.
QString formatClock(const QString &format, const QTime &time, const QString &separator);

// How often the text of a clock format changes: each second with seconds, else each minute.
std::chrono::milliseconds tickPeriodOf(const QString &format);

// The flip cards change with the minute.
inline constexpr std::chrono::milliseconds CardsTickPeriod = std::chrono::minutes(1);

// The time separator of the user's regional settings.
QString timeSeparator();

} // namespace tervalo
