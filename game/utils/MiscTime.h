#pragma once
// "mm:ss" for a job timer; minutes keep counting past an hour (3725 s is "62:05").
#include <string>

namespace Misc {
std::string TimeToString(float seconds);
}
