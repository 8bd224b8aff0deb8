#pragma once
// Build parameters of the navigation mesh, in world units, for human-sized
// agents. The defaults below are also the settings' defaults ("nav.*" in
// settings.toml); a world's mesh starts from the settings, a scene may
// build with its own.

namespace engine {

class Settings;

struct NavMeshSettings {
    // The "nav.*" keys with their ranges, declared at start-up so that
    // settings.toml can set them.
    static void declareSettings();
    static void declareSettings(Settings& into);
    static NavMeshSettings fromSettings();

    // A copy the build can take: a value that is not a number, or one that
    // Recast would turn into a degenerate figure (a detail sample spacing
    // below 0.9 cells, which it reads as none), is replaced, with a warning
    // naming the setting, the value and the replacement. Values the build
    // must refuse (cell sizes, agent sizes, slope, corners) are left to it.
    NavMeshSettings usable() const;

    float cellSize = 0.25f;      // horizontal voxel size
    float cellHeight = 0.1f;     // vertical voxel size; agents stand up to one above the ground
    float agentHeight = 1.8f;    // lowest ceiling an agent walks under
    float agentRadius = 0.4f;    // clearance kept from walls and obstacles
    float agentMaxClimb = 0.5f;  // highest step taken without a ramp
    float agentMaxSlope = 45.f;  // degrees
    float regionMinSize = 8.f;   // cells per side; smaller islands are dropped
    float regionMergeSize = 20.f;
    float edgeMaxLength = 12.f;
    float edgeMaxError = 1.3f;
    int vertsPerPoly = 6;
    float detailSampleDistance = 6.f;  // in cells
    float detailSampleMaxError = 1.f;  // in cell heights
    // The largest grid side the build accepts; beyond it the scene needs a
    // coarser cell size.
    int maxGridSide = 4096;
    int initialAgentCapacity = 128;
};

}  // namespace engine
