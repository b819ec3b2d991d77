#pragma once
// The level's authoring guard for save keys; it sits at the root of the level hierarchy.
//   SaveableObjectsHelper - names every ISaveable below it and checks the names are unique
//
// Both operations take every ISaveable component on this object and below it, switched-off
// objects included, in hierarchy order. Nothing in the running game calls them: the level tools
// (`zoo level rename`, `zoo level check`) do, and the names they give are stored with the level.

#include "core/Component.h"

namespace Game {

class SaveableObjectsHelper : public platform::ComponentOf<SaveableObjectsHelper> {
public:
    // Texts of CheckForSameNames, logged at information level.
    static constexpr const char* kSameNamesPattern = "Has identity key : {}, count : {}";
    static constexpr const char* kNoSameNames = "No objects with the same names were found";

    // Gives each object PrefsBaseTag plus a counter of its own prefix, from 1, in decimal.
    void RenameAllSaveableObjects();
    // Logs one line for each object whose save key another object also bears (so a key borne by
    // n objects gives n lines, each with count n), or one line saying there are none.
    void CheckForSameNames();
};

} // namespace Game
