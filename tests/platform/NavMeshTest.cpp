/*
 * Checks what a navigation mesh answers and how it comes about. The first tests hand geometry to a
 * mesh directly and query it for nearest and random points, then try geometry and settings that
 * are broken or at their limits and look for the warning each one gives. The later ones let a
 * world do the work: surfaces or colliders are placed, a driver advances frames, and the world's
 * own mesh is built along the way for the agents in the scene. Warnings are read through a log
 * capture, which has to be alive before the call that logs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/FrameDriver.h"
#include "support/NavCourtyard.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/nav/NavSurface.h"

using namespace engine;

namespace {

using testsupport::courtyard;
using testsupport::flatDistance;
using testsupport::inPen;
using testsupport::inWall;

// A flat square of two triangles at height y, its corners clockwise seen from above.
NavTriangleMesh square(float half, float y, bool clockwise = true) {
    NavTriangleMesh m;
    m.vertices = {{-half, y, -half}, {-half, y, half}, {half, y, half}, {half, y, -half}};
    // The second list swaps two corners of each triangle and so turns its face over. For 0, 1, 2
    // the edges (0, 0, 2h) and (2h, 0, 2h) have a cross product pointing up along y; for 0, 2, 1
    // it points down.
    m.indices = clockwise ? std::vector<int>{0, 1, 2, 0, 2, 3} : std::vector<int>{0, 2, 1, 0, 3, 2};
    return m;
}

TEST(NavMeshQueries, RandomPointsLieOnTheReachableMeshWithinTheRadius) {
    NavMesh nav;
    ASSERT_TRUE(nav.build(courtyard()));
    const Vector3 centre{6, 0, 6};
    Random::seed(11);
    std::vector<Vector3> first;
    for (int i = 0; i < 300; ++i) {
        auto p = nav.randomPointNear(centre, 8);
        ASSERT_TRUE(p) << "draw " << i;
        EXPECT_LE(flatDistance(*p, centre), 8.f);
        // Asking for the nearest ground within 5 cm of a drawn point has to return nearly the same
        // point, which a point off the mesh could not do.
        auto back = nav.closestPoint(*p, 0.05f);
        ASSERT_TRUE(back);
        EXPECT_LT(glm::distance(*back, *p), 0.05f) << "not on the mesh";
        EXPECT_LT(std::abs(p->y), 0.3f) << "on the ground, not on a wall";
        EXPECT_FALSE(inWall(*p));
        EXPECT_FALSE(inPen(*p)) << "the pen's inside cannot be reached from outside it";
        if (i < 5) first.push_back(*p);
    }
    // Seeding again restarts the sequence, so the first five draws must come back exactly,
    // compared without tolerance.
    Random::seed(11);
    for (const Vector3& p : first) EXPECT_EQ(nav.randomPointNear(centre, 8), p) << "the same seed draws the same points";
}

TEST(NavMeshQueries, NoMeshOrNoPointGivesNone) {
    NavMesh empty;
    EXPECT_FALSE(empty.hasMesh());
    EXPECT_FALSE(empty.randomPointNear({0, 0, 0}, 10));
    EXPECT_FALSE(empty.closestPoint({0, 0, 0}, 10));

    NavMesh nav;
    ASSERT_TRUE(nav.build(courtyard()));
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Vector3 at;
        float radius;
    };
    // The first four cases spoil the radius (zero, negative, NaN, infinite) around a fixed place.
    // The others spoil the place: a NaN coordinate, a spot far outside the courtyard, and one 60
    // above the ground with a radius of only 5.
    for (const Case& c : std::vector<Case>{{{0, 0, -5}, 0},
                                           {{0, 0, -5}, -3},
                                           {{0, 0, -5}, nan},
                                           {{0, 0, -5}, inf},
                                           {{nan, 0, -5}, 5},
                                           {{100, 0, 100}, 5},
                                           {{0, 60, -5}, 5}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << "," << c.at.z << " r " << c.radius);
        EXPECT_FALSE(nav.randomPointNear(c.at, c.radius));
    }
    EXPECT_FALSE(nav.closestPoint({0, 2, 0}, 0.5f)) << "the wall's top is no ground";
    // The same spot finds ground once the reach is 2, so the miss above comes from the short reach
    // and not from the place itself.
    EXPECT_TRUE(nav.closestPoint({0, 2, 0}, 2.f));
}

TEST(NavMeshBuild, GeometryDecidesWhereTheGroundIs) {
    NavMesh nav;
    // One capture serves the whole test, so a match may come from any build since the last clear.
    LogCapture log;
    // Nothing, or nothing walkable, gives no mesh and says why.
    EXPECT_FALSE(nav.build(NavGeometry{}));
    // The last argument makes the box an obstacle, so there is geometry here but nothing to stand
    // on.
    EXPECT_FALSE(nav.build(NavGeometry{}.addBox({0, 0, 0}, {5, 1, 5}, math::identity(), false)));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "no walkable geometry"));
    // The second vector holds half extents, so this ground is 200000 wide. At the default cell of
    // 0.25 that is 800000 cells a side, far beyond the 16384 that the settings file accepts as a
    // limit.
    EXPECT_FALSE(nav.build(NavGeometry{}.addBox({0, 0, 0}, {1e5f, 1, 1e5f})));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "coarser cell size"));
    EXPECT_FALSE(nav.hasMesh());

    // Broken pieces are left out, the rest is built.
    NavGeometry g = courtyard();
    // The two broken pieces differ in kind: a box with a NaN centre, and a mesh whose index 7
    // points past its four vertices.
    g.addBox({std::nanf(""), 0, 0}, {1, 1, 1});
    NavTriangleMesh broken = square(2, 5);
    broken.indices = {0, 1, 7};
    g.addMesh(broken);
    log.clear();
    ASSERT_TRUE(nav.build(g));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "left out"));
    EXPECT_GT(nav.lastBuild().polygons, 0);

    // Triangle ground faces up when clockwise seen from above.
    ASSERT_TRUE(nav.build(NavGeometry{}.addMesh(square(10, 3))));
    // The tolerance on the height below allows for the mesh being built from cells, which do not
    // meet the surface exactly.
    auto onTop = nav.closestPoint({0, 3, 0}, 0.5f);
    ASSERT_TRUE(onTop);
    EXPECT_NEAR(onTop->y, 3, 0.3f);
    EXPECT_FALSE(nav.build(NavGeometry{}.addMesh(square(10, 3, false)))) << "a ceiling is no ground";

    // A walkable box is ground on top; a ramp steeper than the slope limit is not.
    NavGeometry roof;
    // The ground's top is at -0.5 + 0.5 = 0 and the box's top at 1 + 1 = 2. The query at 2.2 with
    // a reach of 0.5 can therefore only find the box.
    roof.addBox({0, -0.5f, 0}, {20, 0.5f, 20});
    roof.addBox({0, 1, 0}, {3, 1, 3});
    roof.addBox({12, 2, 0}, {3, 0.2f, 3}, math::euler(0, 0, 60));
    ASSERT_TRUE(nav.build(roof));
    auto top = nav.closestPoint({0, 2.2f, 0}, 0.5f);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->y, 2, 0.3f);
    // The ramp's upper face passes over its centre at 2 + 0.2 / cos 60 = 2.4, only 0.1 below the
    // query. The miss is thus due to the slope and not to the distance.
    EXPECT_FALSE(nav.closestPoint({12, 2.5f, 0}, 0.5f)) << "too steep to stand on";
}

TEST(NavMeshBuild, TheSettingsFileTunesTheBuild) {
    Settings& settings = Settings::current();
    // These are the settings of the whole process, and a NavMesh made without settings of its own
    // takes them when it is constructed.
    ASSERT_TRUE(settings.loadString("[nav]\ncell_size = 0.5\n", "nav test"));
    NavMesh coarse;
    // An EXPECT and not an ASSERT: returning here would leave the coarse cell size in force for
    // the tests that follow.
    EXPECT_FLOAT_EQ(coarse.settings().cellSize, 0.5f);
    // Put back the defaults for everyone else in this process.
    const NavMeshSettings defaults;
    ASSERT_TRUE(settings.loadString(fmt::format("[nav]\ncell_size = {}\n", defaults.cellSize), "nav test"));
    // This mesh still builds with 0.5 although the setting has been put back, because it holds the
    // settings it was constructed with.
    ASSERT_TRUE(coarse.build(courtyard()));
    NavMesh fine;
    ASSERT_TRUE(fine.build(courtyard()));
    EXPECT_EQ(fine.settings().cellSize, defaults.cellSize);
    // Cells twice as wide give half as many across the same courtyard. The tolerance of 2 covers
    // the rounding up to whole cells, which doubling enlarges.
    EXPECT_NEAR(coarse.lastBuild().gridWidth * 2, fine.lastBuild().gridWidth, 2);
}

TEST(NavMeshBuild, AFileValueTheBuildCouldNotUseIsRefusedWhereItEnters) {
    struct Case {
        const char* line;
        const char* warning;
    };
    const Case cases[] = {
        {"agent_max_slope = 95.0", "\"nav.agent_max_slope\" = 95 is outside 0 to 89"},
        {"cell_size = 0.0", "\"nav.cell_size\" = 0 is outside 0.02 to 10"},
        {"cell_height = -1.0", "\"nav.cell_height\" = -1 is outside 0.02 to 10"},
        {"agent_height = 0.0", "\"nav.agent_height\" = 0 is outside 0.1 to 100"},
        {"detail_sample_distance = 0.5", "\"nav.detail_sample_distance\" = 0.5 is outside 0.9 to 1000"},
        {"verts_per_poly = 7", "\"nav.verts_per_poly\" = 7 is outside 3 to 6"},
        {"max_grid_side = 1000000000", "\"nav.max_grid_side\" = 1000000000 is outside 16 to 16384"},
        {"agent_capacity = 0", "\"nav.agent_capacity\" = 0 is outside 1 to 100000"},
        {"region_min_size = 1e30", "is outside 0 to 1000"},
    };
    // A Settings object of the test's own, so that nothing loaded here reaches other tests. The
    // ranges are known to it only once they have been declared.
    Settings s;
    NavMeshSettings::declareSettings(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LogCapture log;
        // The load itself succeeds: a value out of range is refused on its own and does not make
        // the file invalid.
        ASSERT_TRUE(s.loadString(std::string("[nav]\n") + c.line + "\n", "settings.toml"));
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.warning)) << (log.lines().empty() ? "" : log.lines()[0].text);
    }
    // Every refused value left the default, and the default builds.
    const NavMeshSettings defaults;
    EXPECT_EQ(s.getDouble("nav.agent_max_slope"), double(defaults.agentMaxSlope));
    EXPECT_EQ(s.getInt("nav.verts_per_poly"), defaults.vertsPerPoly);
    EXPECT_EQ(s.getInt("nav.max_grid_side"), defaults.maxGridSide);
    // The bounds themselves are usable.
    LogCapture log;
    ASSERT_TRUE(s.loadString("[nav]\nagent_max_slope = 89.0\ndetail_sample_distance = 0.9\nverts_per_poly = 3\n", "settings.toml"));
    EXPECT_TRUE(log.lines().empty());
    // The values are copied over by hand because a NavMesh does not read from this local Settings
    // object.
    NavMeshSettings bounds = defaults;
    bounds.agentMaxSlope = float(s.getDouble("nav.agent_max_slope"));
    bounds.detailSampleDistance = float(s.getDouble("nav.detail_sample_distance"));
    bounds.vertsPerPoly = int(s.getInt("nav.verts_per_poly"));
    NavMesh nav(bounds);
    EXPECT_TRUE(nav.build(courtyard()));
    // The streamed text is evaluated only when the check fails, and then there is at least one
    // line, so indexing the first is in range.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
}

TEST(NavMeshBuild, DegenerateSettingsAreReplacedOrRefusedWithAWarning) {
    const NavMeshSettings d;
    const float inf = std::numeric_limits<float>::infinity();
    // Replaced: the build goes on with the value named in the warning.
    struct Replaced {
        const char* what;
        NavMeshSettings settings;
        const char* line;
    };
    // A value that is not finite falls back to the setting's default, while a finite one below its
    // bound is raised to the bound: infinity for the cell size gives 0.25, but -3 for the sample
    // spacing gives 0.9.
    const std::vector<Replaced> replaced = {
        {"no height samples", {.detailSampleDistance = 0.5f}, "nav.detail_sample_distance = 0.5 is below 0.9 cells; 0.9 is used"},
        {"a negative spacing", {.detailSampleDistance = -3}, "nav.detail_sample_distance = -3 is below 0.9 cells; 0.9 is used"},
        {"a negative height error", {.detailSampleMaxError = -1}, "nav.detail_sample_max_error = -1 is below 0; 0 is used"},
        {"an infinite cell", {.cellSize = inf}, "nav.cell_size = inf is not a finite number; 0.25 is used"},
        {"an agent of no height", {.agentHeight = std::nanf("")}, "nav.agent_height = nan is not a finite number; 1.8 is used"},
        {"an endless edge", {.edgeMaxLength = inf}, "nav.edge_max_length = inf is not a finite number; 12 is used"},
    };
    for (const Replaced& c : replaced) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        NavMesh nav(c.settings);
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.line));
        // Cleared so that the next match can only come from setSettings and not from the
        // constructor's warning.
        log.clear();
        nav.setSettings(c.settings);
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.line)) << "a later change is checked too";
        // A plain 20 m box: the detail build used to fail on it without samples.
        ASSERT_TRUE(nav.build(NavGeometry{}.addBox({0, -0.5f, 0}, {20, 1, 20})));
        EXPECT_GT(nav.lastBuild().polygons, 0);
        EXPECT_TRUE(nav.closestPoint({3, 0, 3}, 0.5f));
    }
    {
        // Figures in cells far past any grid saturate: every island is smaller
        // than the smallest region kept, and a merge size of any magnitude merges.
        LogCapture log;
        // The build runs and finds nothing large enough to keep, so this ends without a mesh
        // although the setting itself is not refused.
        NavMesh nav(NavMeshSettings{.regionMinSize = 1e30f});
        EXPECT_FALSE(nav.build(NavGeometry{}.addBox({0, -0.5f, 0}, {20, 1, 20})));
        EXPECT_FALSE(nav.hasMesh());
        // This replaces the whole set of settings, so the smallest region is back at its default
        // and only the two named values are extreme.
        nav.setSettings(NavMeshSettings{.regionMergeSize = -1e30f, .edgeMaxLength = 1e30f});
        EXPECT_TRUE(nav.build(NavGeometry{}.addBox({0, -0.5f, 0}, {20, 1, 20})));
    }
    // usable() returns the corrected copy, which lets the replacement be checked without building
    // a mesh.
    EXPECT_EQ(NavMeshSettings{.detailSampleDistance = 0.5f}.usable().detailSampleDistance, 0.9f);
    EXPECT_EQ(NavMeshSettings{.cellSize = inf}.usable().cellSize, d.cellSize);

    // Refused: no mesh, and the warning says which setting.
    struct Refused {
        NavMeshSettings settings;
        const char* key;
    };
    // Unlike the values above, these are finite but describe no cell, agent or polygon to build
    // with, so the build is given up instead of going on with a substitute.
    const std::vector<Refused> refused = {
        {{.cellSize = 0}, "nav.cell_size"},
        {{.cellHeight = -0.1f}, "nav.cell_height"},
        {{.agentHeight = 0}, "nav.agent_height"},
        {{.agentRadius = -1}, "nav.agent_radius"},
        {{.agentMaxClimb = -0.5f}, "nav.agent_max_climb"},
        {{.agentMaxSlope = 90}, "nav.agent_max_slope"},
        {{.vertsPerPoly = 2}, "nav.verts_per_poly"},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.key);
        LogCapture log;
        NavMesh nav(c.settings);
        EXPECT_FALSE(nav.build(NavGeometry{}.addBox({0, -0.5f, 0}, {20, 1, 20})));
        EXPECT_TRUE(log.contains(LogLevel::Warning, fmt::format("settings out of range ({})", c.key)));
        EXPECT_FALSE(nav.hasMesh());
    }
}

TEST(NavMeshBuild, AWorldsMeshGoesWithTheWorld) {
    // The optional lets the world be destroyed and made again in the same storage. A lookup that
    // went by the address alone would hand the old mesh to the new world.
    std::optional<World> world;
    world.emplace();
    NavMesh& first = NavMesh::of(*world);
    EXPECT_EQ(&NavMesh::of(*world), &first);
    ASSERT_TRUE(first.build(courtyard()));
    // The reference first dies here with its world and must not be used below; the mesh is looked
    // up anew instead.
    world.reset();
    world.emplace();  // very likely the same address
    EXPECT_FALSE(NavMesh::of(*world).hasMesh());
    EXPECT_EQ(NavMesh::of(*world).agentCount(), 0u);
}

struct NavScene : ::testing::Test {
    World world;
    // Declared after the world it drives, so it is constructed later and destroyed earlier.
    HeadlessDriver driver{world};

    // Takes the centre and the full size, unlike addBox with its half extents: a ground at y -0.5
    // with height 1 has its top at 0.
    GameObject& box(const char* name, const Vector3& at, const Vector3& size, bool walkable) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        // Size by scale, so the surface follows its object's transform.
        o.transform().setLocalScale(size);
        o.addComponent<NavSurface>()->walkable = walkable;
        return o;
    }
    NavMeshAgent& agent(const Vector3& at) {
        GameObject& o = world.createObject("walker");
        o.transform().setPosition(at);
        auto* a = o.addComponent<NavMeshAgent>();
        a->speed = 5;
        return *a;
    }
};

TEST_F(NavScene, ASceneWithAgentsBuildsItsMeshFromItsSurfaces) {
    box("ground", {0, -0.5f, 0}, {40, 1, 40}, true);
    GameObject& wall = box("wall", {0, 1, 0}, {12, 2, 1}, false);
    // As wide as the ground, this wall would cut the walker off from its goal at z 8 if it were
    // built in. Being inactive, it must leave the way open.
    GameObject& hidden = box("hidden wall", {0, 1, 4}, {40, 2, 1}, false);
    hidden.setActive(false);
    NavMeshAgent& a = agent({0, 0, -8});
    NavMesh& nav = NavMesh::of(world);
    // Placing surfaces and agents builds nothing by itself; the mesh appears while the frame below
    // runs.
    EXPECT_FALSE(nav.hasMesh());
    driver.advanceFrames(1);
    ASSERT_TRUE(nav.hasMesh()) << "built because the scene has an agent";
    EXPECT_FALSE(nav.closestPoint({0, 2, 0}, 0.5f)) << "the wall is in the mesh";
    EXPECT_TRUE(nav.closestPoint({0, 0, 4}, 0.1f)) << "the inactive wall is not";

    ASSERT_TRUE(a.SetDestination({0, 0, 8}));
    // Gathered over all calls of the condition, so a single moment inside the wall is remembered
    // even if the walker is outside again on arrival. The wall spans x -6 to 6 and stands squarely
    // between start and goal.
    bool crossed = false;
    ASSERT_TRUE(driver.advanceUntil(
        [&] {
            crossed |= inWall(a.transform().position());
            return a.remainingDistance() == 0;
        },
        15));
    EXPECT_FALSE(crossed);

    // Turned a quarter round, the wall now runs along z; a rebuild on request sees it.
    wall.transform().setEulerAngles({0, 90, 0});
    hidden.setActive(true);
    // The request alone changes nothing that can be asked yet, so a frame is run before the mesh
    // is queried.
    nav.requestRebuild();
    driver.advanceFrames(1);
    // The wall covered x -6 to 6 at z 0 and now covers z -6 to 6 at x 0. So (4, 0, 0) has come
    // free and (0, 0, 2) is built over.
    EXPECT_TRUE(nav.closestPoint({4, 0, 0}, 0.1f)) << "where the wall ran across";
    EXPECT_FALSE(nav.closestPoint({0, 0, 2}, 0.5f)) << "where it runs now";
    EXPECT_FALSE(nav.closestPoint({10, 0, 4}, 0.5f)) << "the wall made active";
    EXPECT_TRUE(a.isOnNavMesh()) << "agents are put back after a rebuild";
}

TEST_F(NavScene, ASceneSwitchDropsTheOldMesh) {
    SceneManager::registerScene("NavSceneWithGround", 90, [](World& w) {
        GameObject& g = w.createObject("ground");
        g.transform().setLocalScale({20, 1, 20});
        // The surface's centre is lowered by half its height, so the top lies at y 0, where the
        // walker stands, and the object itself can stay at the origin.
        g.addComponent<NavSurface>()->center = {0, -0.5f, 0};
        w.createObject("walker").addComponent<NavMeshAgent>();
    });
    SceneManager::registerScene("NavSceneBare", 91, [](World& w) { w.createObject("nothing"); });
    // Taken once and used across both loads: the mesh belongs to the world, and a scene switch
    // empties it without replacing the object.
    NavMesh& nav = NavMesh::of(world);
    ASSERT_TRUE(world.scenes().load("NavSceneWithGround"));
    driver.advanceFrames(2);
    ASSERT_TRUE(nav.hasMesh());
    auto* walker = world.findObjectOfType<NavMeshAgent>();
    ASSERT_TRUE(walker);
    EXPECT_TRUE(walker->isOnNavMesh());
    EXPECT_NEAR(walker->transform().position().y, 0, 0.15f);

    ASSERT_TRUE(world.scenes().load("NavSceneBare"));
    driver.advanceFrames(2);
    EXPECT_FALSE(nav.hasMesh());
    EXPECT_FALSE(nav.randomPointNear({0, 0, 0}, 5));
    // The walker went with its scene and has to be gone from the mesh's count too. The walker
    // pointer from above is not used after the second load for the same reason.
    EXPECT_EQ(nav.agentCount(), 0u);
}

}  // namespace

// The scene's solid static colliders are the mesh's ground and obstacles;
// triggers, moving bodies and walkers are not.
TEST(NavFromColliders, StaticSolidCollidersBecomeGroundAndObstacles) {
    engine::World world;
    engine::HeadlessDriver driver(world);
    auto& ground = world.createObject("ground");
    ground.addComponent<engine::BoxCollider>()->size = {40, 1, 40};
    ground.transform().setPosition({0, -0.5f, 0});
    auto& wall = world.createObject("wall");
    // Centred at the origin, the wall covers x -1 to 1 and z -15 to 15, which leaves a gap of 5 at
    // either end of the 40 wide ground.
    wall.addComponent<engine::BoxCollider>()->size = {2, 3, 30};
    auto& trigger = world.createObject("finish");
    auto* t = trigger.addComponent<engine::BoxCollider>();
    t->isTrigger = true;
    t->size = {4, 4, 4};
    auto& crate = world.createObject("crate");
    crate.addComponent<engine::BoxCollider>();
    // The body makes the crate a moving thing. Its collider is solid like the wall's, so this
    // component alone keeps it out.
    crate.addComponent<engine::Rigidbody>();

    // Collected directly, before any frame has run and before there is an agent, so the choice of
    // colliders is tested apart from the building.
    engine::NavGeometry g = engine::NavMesh::collectScene(world);
    ASSERT_EQ(g.boxes.size(), 2u) << "ground and wall only";
    // The collider gives a full size of 40 and the geometry keeps half of it. Index 0 relies on
    // the boxes coming in the order the objects were created.
    EXPECT_NEAR(g.boxes[0].halfExtents.x, 20, 1e-5f);

    auto& walker = world.createObject("walker");
    walker.transform().setPosition({-10, 0, 0});
    auto* agent = walker.addComponent<engine::NavMeshAgent>();
    driver.advanceFrames(2);
    ASSERT_TRUE(engine::NavMesh::of(world).hasMesh());
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    // Time for the path to be found and the walker to set out, yet short enough that most of the
    // way still lies ahead.
    driver.advanceSeconds(1);
    // The wall stands between: round it the path is about 37, straight it would be 20.
    EXPECT_GT(agent->remainingDistance(), 25.0f);
    // Infinity would pass the comparison above as well, so a real path length has to be checked
    // for separately.
    EXPECT_TRUE(std::isfinite(agent->remainingDistance()));
}
