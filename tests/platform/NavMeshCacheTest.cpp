/*
 * Checks that a navigation mesh, once built, is reused for the same input, first from the
 * process's memory and then from a file under a data directory, and that a reused mesh cannot be
 * told from a fresh one. A build reports its origin (Recast, Memory or File), and the tests read
 * that to see which path was taken. Sameness is judged by putting one fixed set of questions to
 * both meshes. The cache is shared by the whole process, so the fixture empties it around each
 * test, and emptying it in mid-test plays the part of a new run.
 */
#include "platform/nav/NavMeshCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMesh.h"
#include "support/NavCourtyard.h"

using namespace engine;

namespace {
namespace fs = std::filesystem;

using testsupport::courtyard;

std::string readBytes(const fs::path& p) {
    // Binary mode and the stream buffer iterator keep each byte as it is, white space included. A
    // file that cannot be opened reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    // Truncating matters when the new bytes are fewer than the old ones, since no tail of the old
    // file may remain. The stream closes as it leaves scope, so the bytes are in the file before
    // the next build reads it.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Everything a caller can ask of a mesh, asked the same way each time: the
// nearest ground over a grid at two heights, and seeded random draws.
struct Answers {
    // Both lists are compared by index, so they hold the answers in the order asked, with an empty
    // optional where the mesh had no point to give.
    std::vector<std::optional<Vector3>> nearest, random;
    NavBuildStats stats;
};

// The grid has 34 steps a side (-22 to 20.9 by 1.3) at two heights, so 2312 nearest points,
// followed by 60 random draws. The generator is shared, so it is seeded here, right before the
// draws: two calls give the same draws whatever ran between them.
Answers ask(const NavMesh& nav) {
    Answers a;
    for (float x = -22; x <= 22; x += 1.3f)
        for (float z = -22; z <= 22; z += 1.3f)
            for (float y : {0.f, 2.f}) a.nearest.push_back(nav.closestPoint({x, y, z}, 1.5f));
    Random::seed(5);
    for (const Vector3 centre : {Vector3{6, 0, 6}, Vector3{-8, 0, -8}, Vector3{10, 0, 10}})
        for (int i = 0; i < 20; ++i) a.random.push_back(nav.randomPointNear(centre, 9));
    a.stats = nav.lastBuild();
    return a;
}

// Floats are compared exactly, as a cached mesh has to give the very same points and not merely
// close ones. The origin is left out, because it differs by design. The size checks are ASSERTs so
// that the loops cannot index past the shorter list; they leave this helper only, not the calling
// test.
void expectSameAnswers(const Answers& got, const Answers& fresh) {
    EXPECT_EQ(got.stats.gridWidth, fresh.stats.gridWidth);
    EXPECT_EQ(got.stats.gridHeight, fresh.stats.gridHeight);
    EXPECT_EQ(got.stats.polygons, fresh.stats.polygons);
    ASSERT_EQ(got.nearest.size(), fresh.nearest.size());
    for (size_t i = 0; i < got.nearest.size(); ++i) EXPECT_EQ(got.nearest[i], fresh.nearest[i]) << "nearest " << i;
    ASSERT_EQ(got.random.size(), fresh.random.size());
    for (size_t i = 0; i < got.random.size(); ++i) EXPECT_EQ(got.random[i], fresh.random[i]) << "draw " << i;
}

// Each test starts from an empty cache; with `useDirectory` its files go to
// a directory of its own, removed afterwards.
struct NavCache : ::testing::Test {
    NavMeshCache& cache = NavMeshCache::shared();
    // Stays empty unless a test calls useDirectory, and TearDown removes nothing in that case.
    fs::path dataDir;

    void SetUp() override { cache.forgetMemory(); }
    // The directory is unset before it is deleted. The cache outlives the test, and a later test
    // would otherwise go on using a folder that is gone.
    void TearDown() override {
        cache.setDataDirectory(std::nullopt);
        cache.forgetMemory();
        std::error_code ec;
        if (!dataDir.empty()) fs::remove_all(dataDir, ec);
    }
    void useDirectory() {
        std::string pattern = (fs::path(::testing::TempDir()) / "navcache-XXXXXX").string();
        // mkdtemp writes the name it chose over the X's in place, so pattern holds the real path
        // afterwards.
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        dataDir = pattern;
        cache.setDataDirectory(dataDir);
    }
    std::vector<fs::path> files() const {
        std::vector<fs::path> out;
        // With an error code, a directory that cannot be opened gives an empty list instead of an
        // exception.
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(dataDir, ec))
            if (e.is_regular_file()) out.push_back(e.path());
        // Directory order is unspecified, and callers compare whole lists, so the paths are
        // sorted.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The origin of a build of `g` by a mesh of its own.
    NavBakeOrigin build(const NavGeometry& g, const NavMeshSettings& settings = {}) {
        // The mesh dies with this call, so a later hit can only come from the shared cache. A
        // failed build returns None, which matches none of the origins the tests expect.
        NavMesh nav(settings);
        if (!nav.build(g)) return NavBakeOrigin::None;
        return nav.lastBuild().origin;
    }
};

TEST_F(NavCache, TheSameGeometryAndSettingsAreBuiltOnce) {
    NavMesh first;
    ASSERT_TRUE(first.build(courtyard()));
    EXPECT_EQ(first.lastBuild().origin, NavBakeOrigin::Recast);
    const Answers fresh = ask(first);

    NavMesh second;
    ASSERT_TRUE(second.build(courtyard()));
    // A different NavMesh object gets the hit, so what is kept belongs to the cache and not to the
    // mesh that built it.
    EXPECT_EQ(second.lastBuild().origin, NavBakeOrigin::Memory) << "no Recast work the second time";
    expectSameAnswers(ask(second), fresh);
    // The same mesh rebuilt in place is a hit too.
    ASSERT_TRUE(first.build(courtyard()));
    EXPECT_EQ(first.lastBuild().origin, NavBakeOrigin::Memory);
    expectSameAnswers(ask(first), fresh);
}

TEST_F(NavCache, AnyChangeToWhatTheBuildReadsIsAMiss) {
    ASSERT_EQ(build(courtyard()), NavBakeOrigin::Recast);
    struct Case {
        const char* what;
        std::function<void(NavGeometry&, NavMeshSettings&)> change;
    };
    // Each case changes one input. The first moves a wall by 0.0001, far less than a cell, so the
    // key has to follow the exact input and not the grid it is rounded to.
    const std::vector<Case> cases = {
        {"a wall moved by a hair", [](NavGeometry& g, NavMeshSettings&) { g.boxes[1].center.x += 1e-4f; }},
        {"a wall turned", [](NavGeometry& g, NavMeshSettings&) { g.boxes[1].rotation = math::euler(0, 1, 0); }},
        {"a wall made ground", [](NavGeometry& g, NavMeshSettings&) { g.boxes[1].walkable = true; }},
        {"one more box", [](NavGeometry& g, NavMeshSettings&) { g.addBox({-12, 0.5f, -12}, {1, 0.5f, 1}); }},
        {"a coarser cell", [](NavGeometry&, NavMeshSettings& s) { s.cellSize = 0.3f; }},
        {"a wider agent", [](NavGeometry&, NavMeshSettings& s) { s.agentRadius = 0.5f; }},
        {"a taller agent", [](NavGeometry&, NavMeshSettings& s) { s.agentHeight = 1.9f; }},
        {"a gentler slope limit", [](NavGeometry&, NavMeshSettings& s) { s.agentMaxSlope = 30; }},
        {"finer height detail", [](NavGeometry&, NavMeshSettings& s) { s.detailSampleMaxError = 0.5f; }},
        {"fewer corners a polygon", [](NavGeometry&, NavMeshSettings& s) { s.vertsPerPoly = 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Geometry and settings start afresh in each case, so changes do not pile up. The Recast
        // origin below also shows that the key differs from those of the earlier cases.
        NavGeometry g = courtyard();
        NavMeshSettings s;
        c.change(g, s);
        EXPECT_EQ(build(g, s), NavBakeOrigin::Recast);
        EXPECT_EQ(build(g, s), NavBakeOrigin::Memory) << "and kept in turn";
    }
    // Ten more meshes have been stored by now, and the first must not have been pushed out or
    // overwritten.
    EXPECT_EQ(build(courtyard()), NavBakeOrigin::Memory) << "the first mesh is still there";
    // The crowd's size is no part of the mesh.
    EXPECT_EQ(build(courtyard(), NavMeshSettings{.initialAgentCapacity = 7}), NavBakeOrigin::Memory);
}

TEST_F(NavCache, ASettingThatIsReplacedKeysByWhatIsBuilt) {
    // Every spacing below 0.9 cells builds as 0.9: one mesh for all of them.
    ASSERT_EQ(build(courtyard(), NavMeshSettings{.detailSampleDistance = 0.9f}), NavBakeOrigin::Recast);
    EXPECT_EQ(build(courtyard(), NavMeshSettings{.detailSampleDistance = 0.3f}), NavBakeOrigin::Memory);
    EXPECT_EQ(build(courtyard(), NavMeshSettings{.detailSampleDistance = -4}), NavBakeOrigin::Memory);
    // Not a number builds with the default, and so is the default's mesh.
    ASSERT_EQ(build(courtyard()), NavBakeOrigin::Recast);
    // NaN is unequal even to itself, so the key has to be taken after the default has replaced it.
    EXPECT_EQ(build(courtyard(), NavMeshSettings{.edgeMaxError = std::nanf("")}), NavBakeOrigin::Memory);
}

TEST_F(NavCache, WithoutADataDirectoryNothingIsWritten) {
    // The directory is made and then unset, so that files() has a real place to look in and would
    // see a stray write.
    useDirectory();
    cache.setDataDirectory(std::nullopt);
    ASSERT_EQ(build(courtyard()), NavBakeOrigin::Recast);
    EXPECT_TRUE(files().empty());
    cache.forgetMemory();
    // With the memory emptied, a second Recast build shows that no file was there to load.
    EXPECT_EQ(build(courtyard()), NavBakeOrigin::Recast);
}

TEST_F(NavCache, AMeshFromItsFileAnswersAsTheFreshOne) {
    useDirectory();
    NavMesh fresh;
    ASSERT_TRUE(fresh.build(courtyard()));
    ASSERT_EQ(fresh.lastBuild().origin, NavBakeOrigin::Recast);
    const std::vector<fs::path> written = files();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].parent_path().parent_path(), dataDir) << "in a folder of the data directory";

    // A new run: nothing in memory.
    cache.forgetMemory();
    NavMesh loaded;
    ASSERT_TRUE(loaded.build(courtyard()));
    EXPECT_EQ(loaded.lastBuild().origin, NavBakeOrigin::File);
    // The order in which the two arguments are evaluated is unspecified, which does no harm
    // because ask seeds the generator itself. The fresh mesh still answers after the memory was
    // forgotten.
    expectSameAnswers(ask(loaded), ask(fresh));
    EXPECT_EQ(build(courtyard()), NavBakeOrigin::Memory) << "the file's mesh stays in memory";
    EXPECT_EQ(files(), written) << "no temporary file left behind";
}

// Whatever happened to the file, the mesh is built again, answers as a
// fresh one and the file is rewritten whole.
TEST_F(NavCache, ABadFileIsRebuiltAndRewritten) {
    useDirectory();
    NavGeometry other = courtyard();
    // One moved wall gives this mesh a key and a file of its own. It is built first, while it is
    // the only file, so the courtyard's file can later be picked out as the one that is not it.
    other.boxes[1].center.z = 5;
    ASSERT_EQ(build(other), NavBakeOrigin::Recast);
    const std::vector<fs::path> otherFiles = files();
    ASSERT_EQ(otherFiles.size(), 1u);
    const std::string otherBytes = readBytes(otherFiles[0]);

    NavMesh fresh;
    ASSERT_TRUE(fresh.build(courtyard()));
    const Answers expected = ask(fresh);
    fs::path file;
    for (const fs::path& f : files())
        if (f != otherFiles[0]) file = f;
    ASSERT_FALSE(file.empty());
    const std::string good = readBytes(file);
    // The slices below count on this length: size - 48 is unsigned and would wrap on a shorter
    // file, and size / 2 has to land beyond the first 48 bytes.
    ASSERT_GT(good.size(), 100u);

    // Sound as a file (its checksum made to match), but no tile Detour takes.
    std::string garbage = good.substr(0, 40) + std::string(good.size() - 48, '\x7f');
    // The last 8 bytes of a file are the hash of all bytes before them. The garbage keeps the
    // first 40 bytes, fills size - 48 and appends 8, so its length equals the good file's and only
    // the contents of the tile can give it away.
    const uint64_t sum = NavHash{}.add(garbage.data(), garbage.size()).value();
    garbage.append(reinterpret_cast<const char*>(&sum), sizeof sum);
    auto flipped = [&](size_t at) {
        std::string b = good;
        b[at] = char(b[at] ^ 0x40);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"cut after the header", good.substr(0, 48)},
        {"cut short by one byte", good.substr(0, good.size() - 1)},
        {"a byte too many", good + '\0'},
        {"a flipped bit in the tile", flipped(good.size() / 2)},
        {"a flipped bit in the header's figures", flipped(26)},
        {"a flipped bit in the checksum", flipped(good.size() - 3)},
        {"another program's file", "not a navigation mesh at all, just some text\n"},
        {"another mesh's file", otherBytes},
        {"a tile of garbage under a sound header", garbage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(file, c.bytes);
        // Without this the mesh rebuilt in the previous case would answer from memory and the
        // damaged file would not be read.
        cache.forgetMemory();
        LogCapture log;
        NavMesh nav;
        ASSERT_TRUE(nav.build(courtyard()));
        EXPECT_EQ(nav.lastBuild().origin, NavBakeOrigin::Recast);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "built again")) << "says why the file was not used";
        expectSameAnswers(ask(nav), expected);
        // Comparing with the first file byte for byte also requires that building and writing the
        // same mesh twice gives identical bytes.
        EXPECT_EQ(readBytes(file), good) << "rewritten";
    }
    cache.forgetMemory();
    EXPECT_EQ(build(courtyard()), NavBakeOrigin::File);
}

TEST_F(NavCache, AFailedWriteIsAWarningAndTheGameGoesOn) {
    useDirectory();
    // A plain file where the cache's folder should be.
    writeBytes(dataDir / "navmesh", "in the way");
    LogCapture log;
    NavMesh nav;
    ASSERT_TRUE(nav.build(courtyard()));
    EXPECT_EQ(nav.lastBuild().origin, NavBakeOrigin::Recast);
    EXPECT_TRUE(nav.hasMesh());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "could not be written"));
    EXPECT_EQ(readBytes(dataDir / "navmesh"), "in the way") << "nothing of the player's is touched";
    EXPECT_EQ(build(courtyard()), NavBakeOrigin::Memory) << "still kept in memory";
}

TEST_F(NavCache, AMeshAloneOverTheMemoryBudgetStaysTheOthersGo) {
    BakedNavMesh big;
    // Two tiles of half the budget plus one byte exceed it together, while either fits alone. The
    // bytes are mere filler, as store and find are called directly and no mesh is made from them.
    big.tile.assign(NavMeshCache::kMemoryBudget / 2 + 1, 1);
    cache.store(1, big);
    cache.store(2, big);
    EXPECT_FALSE(cache.find(1)) << "the oldest went";
    EXPECT_TRUE(cache.find(2));
    big.tile.assign(NavMeshCache::kMemoryBudget + 1, 2);
    cache.store(3, big);
    EXPECT_FALSE(cache.find(2));
    ASSERT_TRUE(cache.find(3)) << "the newest stays, however large";
    EXPECT_EQ(cache.find(3)->tile.size(), NavMeshCache::kMemoryBudget + 1);
}

}  // namespace
