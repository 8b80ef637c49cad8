/*
 * Now picks its source in order: the pinned time, the system clock when no runtime exists, or else
 * a stored starting time plus the runtime's real clock. The setters change the file-level state it
 * reads. The other functions convert dates to seconds from a fixed origin and back, and format
 * durations.
 */
#include "game/utils/LocalTime.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace LocalTime {

namespace {
using namespace std::chrono;

std::optional<LocalDateTime> nowOverride;
std::optional<LocalDateTime> clockStart;

struct Anchor {
    // Only compared with the current runtime, to notice that the anchor belongs to another one.
    const eng::Runtime* runtime = nullptr;
    LocalDateTime wallAtZero{};  // local wall time when the runtime's real clock read 0
};
Anchor anchor;

LocalDateTime WallClockNow() {
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const duration<double> sinceEpoch = now.time_since_epoch();
    // Adding the zone's offset turns UTC into local time: at UTC+2, 7200 s are added and 10:00
    // becomes 12:00.
    return LocalDateTime(sinceEpoch + seconds(local.tm_gmtoff));
}

std::string TwoDigits(long long n) {
    std::string digits = std::to_string(std::llabs(n));
    // A character, not the text "0": GCC 12 at -O3 warns falsely (-Wrestrict) on inserting that.
    if (digits.size() < 2) digits.insert(0, 1, '0');
    // The sign goes on after padding, so -5 becomes "-05".
    return n < 0 ? "-" + digits : digits;
}
}  // namespace

LocalDateTime DefaultDate() {
    return LocalDateTime(local_days{year{2017} / May / 30});
}

LocalDateTime MinDate() {
    return LocalDateTime(local_days{year{1} / January / 1});
}

double ToFloat(LocalDateTime date) {
    // Dates before the origin come out negative; 31 May 2017 00:00 gives 86400. FromFloat is the
    // inverse.
    return (date - DefaultDate()).count();
}

LocalDateTime FromFloat(double secondsSinceDefault) {
    return DefaultDate() + duration<double>(secondsSinceDefault);
}

std::string TimeToString(double seconds) {
    // Clamped first: converting a float beyond the integer's range is undefined.
    if (std::isnan(seconds)) seconds = 0;
    seconds = std::clamp(seconds, -MAX_SHOWN_SECONDS, MAX_SHOWN_SECONDS);
    const auto t = static_cast<long long>(std::trunc(seconds));
    const long long m = t / 60;
    const long long s = t - 60 * m;
    return TwoDigits(m) + ":" + TwoDigits(s);
}

LocalDateTime Now() {
    if (nowOverride) return *nowOverride;
    eng::Runtime* runtime = eng::Runtime::TryCurrent();
    if (runtime == nullptr) return WallClockNow();
    const double real = eng::Time::realtimeSinceStartupAsDouble();
    // Anchors once per runtime. If the wall clock says 12:00:05 when real is 5, zero lies at
    // 12:00:00, and at real = 65 the result is 12:01:05, whatever the system clock does meanwhile.
    if (anchor.runtime != runtime)
        anchor = {runtime, clockStart ? *clockStart : WallClockNow() - duration<double>(real)};
    return anchor.wallAtZero + duration<double>(real);
}

void SetClockStart(std::optional<LocalDateTime> start) {
    clockStart = start;
    // Without this an anchor already taken would stay in use and the new start would have no
    // effect.
    anchor = {};
}

void SetNowOverride(std::optional<LocalDateTime> now) {
    nowOverride = now;
}

}  // namespace LocalTime
