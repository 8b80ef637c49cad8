#pragma once
// Time helpers shared by the delivery store and the top bar's job timer.
#include <optional>
#include <string>

#include "game/utils/LocalDateTime.h"

namespace LocalTime {

using Gameplay::LocalDateTime;

// 30 May 2017 00:00, the origin of stored delivery times.
LocalDateTime DefaultDate();
// The earliest representable date, 1 January of year 1.
LocalDateTime MinDate();
// Seconds since DefaultDate as the store keeps them. In double precision, not narrowed to a 32-bit
// float: a float of today's count falls on 32-second steps, which shifted every due time.
double ToFloat(LocalDateTime date);
LocalDateTime FromFloat(double secondsSinceDefault);
// Whole minutes and seconds, each with at least two digits: 59.9 -> "00:59", 3725 -> "62:05". Times
// beyond +-MAX_SHOWN_SECONDS are shown as that bound, and a time that is not a number as 00:00.
constexpr double MAX_SHOWN_SECONDS = 99999.0 * 60.0 + 59.0;
std::string TimeToString(double seconds);

// The local time now. While a runtime runs, it follows the runtime's real clock from the moment the
// runtime was first asked (so automation on the virtual clock sees deliveries arrive as frames pass).
LocalDateTime Now();
// Sets the local time at which the runtime's real clock reads 0 (the device clock at start), instead of
// the system's; nullopt restores it. Automation uses it so that delivery times repeat from run to run.
void SetClockStart(std::optional<LocalDateTime> start);
// Pins Now() to a fixed time, for tests and measurements; nullopt restores the clock.
void SetNowOverride(std::optional<LocalDateTime> now);

}  // namespace LocalTime
