#pragma once
// The pieces a level repeats in its rooms, as templates built in code.
//   kTroughTemplate, kPondTemplate - "TroughFitting" and "PondFitting": an aviary's cleanable
//                                    trough or pond (AviaryObject) with its clean look, its dirty
//                                    look (switched off) and the square the keeper cleans it from
//   kToiletTemplate                - "ToiletStall": a Toilet in its cubicle, with its door, sit
//                                    point, marker point and the square the keeper brings paper to
//   FindOrBuildFittingTemplate     - the template of that name, built once; null for other names
//
// A trough or pond: children "Clean" and "Dirty" (the looks the object switches) and "Zone"
// kCleanZoneOffset in front of it (towards -z), whose "Volume" is its trigger. A toilet stall
// faces +z, its origin in the cubicle's doorway where a visitor walks to: "Cubicle" (the walls,
// solid for the keeper), "Door" (hinged at the doorway's right edge, closed at the Toilet's
// _closeDoorAngle), "Seat", "Marker" and "PaperZone" kPaperZoneOffset in front, whose "Volume"
// the toilet pops up while it needs paper (the floor marker rides on it).

#include <string_view>

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

inline constexpr std::string_view kTroughTemplate = "TroughFitting";
inline constexpr std::string_view kPondTemplate = "PondFitting";
inline constexpr std::string_view kToiletTemplate = "ToiletStall";

inline constexpr float kCleanZoneOffset = 1.2f; // metres in front of a trough or pond
inline constexpr float kPaperZoneOffset = 0.8f; // metres in front of a toilet's doorway
inline constexpr float kFittingZoneSide = 1.2f; // metres, either square's side

platform::SceneObject* FindOrBuildFittingTemplate(platform::World& world, std::string_view name);

} // namespace Game
