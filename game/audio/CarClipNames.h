#pragma once
// Clips of the workshop and the test drive that are not game sounds; looked up by name through the
// Common.Audio clips manager ("Audio/" + name as a resource).
namespace Gameplay::Audio {

inline constexpr const char* CLIP_DOOR_OPEN = "door_open";
inline constexpr const char* CLIP_DOOR_CLOSE = "door_close";
inline constexpr const char* CLIP_SCREWDRIVER = "screwdriver";
inline constexpr const char* CLIP_ENGINE_LOOP = "engine_loop";
inline constexpr const char* CLIP_MUSIC = "music";
inline constexpr const char* CLIP_WARNING = "warning";  // a part cannot be worked on yet

}  // namespace Gameplay::Audio
