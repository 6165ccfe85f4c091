// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

namespace tervalo {

// The alarm on the system's real-time clock: a timer file set to an absolute moment of that
// clock, which the kernel rings at the moment however much of it passed in a suspend, and at
// once when the clock is set. Where no timer file can be made, a plain timer stands in for it.
std::unique_ptr<WallClockAlarm> systemClockAlarm(std::function<void()> onRing);

} // namespace tervalo
