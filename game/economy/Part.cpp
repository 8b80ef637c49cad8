/*
 * Translates between part types and their text names through one table indexed by the integer
 * value of the enumeration, from which the lower-case key form is also derived.
 */
#include "game/economy/Part.h"

#include <array>
#include <cctype>

namespace Gameplay {

namespace {
constexpr std::array<const char*, Part::PART_TYPE_COUNT> NAMES = {
    "None", "Body", "WheelFL", "WheelFR", "WheelRL", "WheelRR", "Engine", "ExhaustSystem"};
}

const char* PartTypeName(Part::PartType type) {
    // A negative value wraps to a huge index, so the single comparison below catches both ends.
    auto index = static_cast<std::size_t>(type);
    return index < NAMES.size() ? NAMES[index] : NAMES[0];
}

std::string PartTypeKeyName(Part::PartType type) {
    std::string name = PartTypeName(type);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The match is case-sensitive: "wheelfl" finds nothing.
std::optional<Part::PartType> PartTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (name == NAMES[i]) return static_cast<Part::PartType>(i);
    return std::nullopt;
}

}  // namespace Gameplay
