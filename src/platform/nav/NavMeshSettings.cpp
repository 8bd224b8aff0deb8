/*
 * Declares the "nav.*" settings with their defaults and ranges, reads them back into a
 * NavMeshSettings, and repairs figures a build could not take. Declaration runs during static
 * initialization, so the keys exist before main; fromSettings then copies the current values. The
 * repair in usable is a separate step that works on any instance, including one a scene filled in
 * by hand. Defaults come from a default-constructed struct throughout, so changing an initializer
 * there changes both the declared default and the fallback.
 */
#include "platform/nav/NavMeshSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace engine {
namespace {

// Declared before main so the settings file, loaded at start-up, finds them.
const bool g_declared = (NavMeshSettings::declareSettings(), true);

// Clamps before narrowing, so a 64-bit value too large for int cannot wrap: 5,000,000,000 becomes
// 1,000,000.
int toInt(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -1'000'000, 1'000'000)); }

// Below this spacing Recast takes no height samples at all, and its detail
// build then fails on plain ground.
constexpr float kMinDetailSampleDistance = 0.9f;

// Logs before it assigns, since `value` is a reference and the line has to show the rejected
// figure.
void replace(float& value, float by, const char* key, const char* why) {
    Log::warning("navigation setting {} = {} {}; {} is used instead", key, value, why, by);
    value = by;
}

}  // namespace

// Works on a copy and leaves this object as it was. Finite checks come first because NaN compares
// false with everything and would slip through the `<` tests below.
NavMeshSettings NavMeshSettings::usable() const {
    const NavMeshSettings d;
    NavMeshSettings n = *this;
    struct Figure {
        float NavMeshSettings::*field;
        const char* key;
    };
    // Each float field needs a row here, or a NaN in it reaches the build; the integer fields
    // cannot hold one.
    static constexpr Figure figures[] = {
        {&NavMeshSettings::cellSize, "nav.cell_size"},
        {&NavMeshSettings::cellHeight, "nav.cell_height"},
        {&NavMeshSettings::agentHeight, "nav.agent_height"},
        {&NavMeshSettings::agentRadius, "nav.agent_radius"},
        {&NavMeshSettings::agentMaxClimb, "nav.agent_max_climb"},
        {&NavMeshSettings::agentMaxSlope, "nav.agent_max_slope"},
        {&NavMeshSettings::regionMinSize, "nav.region_min_size"},
        {&NavMeshSettings::regionMergeSize, "nav.region_merge_size"},
        {&NavMeshSettings::edgeMaxLength, "nav.edge_max_length"},
        {&NavMeshSettings::edgeMaxError, "nav.edge_max_error"},
        {&NavMeshSettings::detailSampleDistance, "nav.detail_sample_distance"},
        {&NavMeshSettings::detailSampleMaxError, "nav.detail_sample_max_error"},
    };
    for (const Figure& f : figures)
        if (!std::isfinite(n.*f.field)) replace(n.*f.field, d.*f.field, f.key, "is not a finite number");
    // Raises to the floor, not to the default: 0.5 becomes 0.9, while a NaN has already become the
    // default 6.
    if (n.detailSampleDistance < kMinDetailSampleDistance)
        replace(n.detailSampleDistance, kMinDetailSampleDistance, "nav.detail_sample_distance", "is below 0.9 cells");
    if (n.detailSampleMaxError < 0)
        replace(n.detailSampleMaxError, 0, "nav.detail_sample_max_error", "is below 0");
    return n;
}

void NavMeshSettings::declareSettings() { declareSettings(Settings::current()); }

// Keys and value types here must match the getters in fromSettings: floats are declared as double,
// the three int fields as integers.
void NavMeshSettings::declareSettings(Settings& s) {
    const NavMeshSettings d;
    // The ranges hold what a build can use: a file value outside them is
    // refused where it enters, with a line naming it, instead of leaving a
    // level without a mesh (or Recast with a degenerate figure) later.
    s.declare("nav.cell_size", double(d.cellSize), "navigation mesh: horizontal voxel size in units", 0.02, 10.0);
    s.declare("nav.cell_height", double(d.cellHeight), "navigation mesh: vertical voxel size in units", 0.02, 10.0);
    s.declare("nav.agent_height", double(d.agentHeight), "navigation mesh: lowest ceiling an agent walks under", 0.1, 100.0);
    s.declare("nav.agent_radius", double(d.agentRadius), "navigation mesh: clearance kept from walls and obstacles", 0.0, 50.0);
    s.declare("nav.agent_max_climb", double(d.agentMaxClimb), "navigation mesh: highest step taken without a ramp", 0.0, 50.0);
    s.declare("nav.agent_max_slope", double(d.agentMaxSlope), "navigation mesh: steepest walkable slope in degrees", 0.0, 89.0);
    s.declare("nav.region_min_size", double(d.regionMinSize),
              "navigation mesh: islands smaller than this many cells a side are dropped", 0.0, 1000.0);
    s.declare("nav.region_merge_size", double(d.regionMergeSize),
              "navigation mesh: regions smaller than this many cells a side are merged", 0.0, 1000.0);
    s.declare("nav.edge_max_length", double(d.edgeMaxLength), "navigation mesh: longest polygon edge in units (0: no limit)", 0.0,
              1000.0);
    s.declare("nav.edge_max_error", double(d.edgeMaxError),
              "navigation mesh: how far an outline may stray from the voxels, in cells", 0.1, 100.0);
    // A polygon needs at least three corners, and Detour's tiles hold at most six.
    s.declare("nav.verts_per_poly", d.vertsPerPoly, "navigation mesh: corners per polygon", 3, 6);
    // The lower bound equals kMinDetailSampleDistance: a setting of exactly 0.9 narrows to 0.9f,
    // which the `<` in usable lets through without a warning.
    s.declare("nav.detail_sample_distance", double(d.detailSampleDistance), "navigation mesh: height sample spacing in cells",
              0.9, 1000.0);
    s.declare("nav.detail_sample_max_error", double(d.detailSampleMaxError), "navigation mesh: height error allowed, in cell heights",
              0.0, 100.0);
    s.declare("nav.max_grid_side", d.maxGridSide, "navigation mesh: largest grid side in cells a build accepts", 16, 16384);
    s.declare("nav.agent_capacity", d.initialAgentCapacity, "navigation: agents the crowd holds before it grows", 1, 100000);
}

// Returns the values as read, without calling usable, so replacing unfit figures is left to the
// caller.
NavMeshSettings NavMeshSettings::fromSettings() {
    (void)g_declared;
    const Settings& s = Settings::current();
    NavMeshSettings n;
    n.cellSize = float(s.getDouble("nav.cell_size"));
    n.cellHeight = float(s.getDouble("nav.cell_height"));
    n.agentHeight = float(s.getDouble("nav.agent_height"));
    n.agentRadius = float(s.getDouble("nav.agent_radius"));
    n.agentMaxClimb = float(s.getDouble("nav.agent_max_climb"));
    n.agentMaxSlope = float(s.getDouble("nav.agent_max_slope"));
    n.regionMinSize = float(s.getDouble("nav.region_min_size"));
    n.regionMergeSize = float(s.getDouble("nav.region_merge_size"));
    n.edgeMaxLength = float(s.getDouble("nav.edge_max_length"));
    n.edgeMaxError = float(s.getDouble("nav.edge_max_error"));
    n.vertsPerPoly = toInt(s.getInt("nav.verts_per_poly"));
    n.detailSampleDistance = float(s.getDouble("nav.detail_sample_distance"));
    n.detailSampleMaxError = float(s.getDouble("nav.detail_sample_max_error"));
    n.maxGridSide = toInt(s.getInt("nav.max_grid_side"));
    n.initialAgentCapacity = toInt(s.getInt("nav.agent_capacity"));
    return n;
}

}  // namespace engine
