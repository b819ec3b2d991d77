#pragma once
// How the navigation mesh is built and how the crowd runs.
//   NavSettings - mesh resolution, the agent size the mesh is cut for, crowd size, search reach

namespace platform {

struct NavSettings {
    // --- The mesh ---
    float cellSize = 0.2f;      // metres: horizontal resolution of the walkable area
    float cellHeight = 0.1f;    // metres: vertical resolution; surfaces above the lowest one may sit
                                // up to this much higher on the mesh than authored
    float agentRadius = 0.3f;   // metres: the mesh keeps this far from edges and obstacles
    float agentHeight = 2.0f;   // metres: floor with less clearance under an obstacle is cut away
    float agentMaxClimb = 0.4f; // metres: surfaces this close in height join where they meet
    float rebuildBudget = 0.008f; // seconds a frame spent rebuilding changed tiles (at least one)
    // Above 0: exactly this many changed tiles a frame instead of the time budget, so a change
    // reaches the mesh in the same frame on every machine and build (headless runs, recordings).
    int rebuildTilesPerFrame = 0;

    // --- The crowd ---
    int maxAgents = 4096;        // agents moving at once (the crowd grows to this); more stay put,
                                 // with a warning
    float maxAgentRadius = 1.0f; // metres: the crowd's neighbour search is sized for this

    // --- Reach of the searches for the mesh ---
    float placementDistance = 3.0f;   // metres: an agent placed farther than this from the mesh stays put
    float destinationDistance = 2.0f; // metres: SetDestination refuses targets farther from the mesh
};

} // namespace platform
