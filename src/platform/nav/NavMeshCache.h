#pragma once
// Finished navigation meshes kept as baked content. A Recast build of a
// career level costs tens of milliseconds and gives the same bytes every
// time for the same input, so each result is kept under a key over
// everything the build reads (the triangles handed to Recast, the settings,
// the format): for the whole process in memory, so a level loaded again
// builds nothing, and in one file per mesh under the data directory, so the
// next run builds nothing it has built before.
//
// A file is used only when its magic, format, size, key and checksum all
// agree; anything else (truncated, damaged, another program's, another
// mesh's) is ignored, so the caller builds afresh and the file is
// rewritten. A write that fails is a warning: the cache is only ever a
// shortcut, never the mesh's one copy.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

// One built mesh: Detour's tile data as it came out of the builder, with the
// figures the build reports.
struct BakedNavMesh {
    std::vector<unsigned char> tile;
    int gridWidth = 0, gridHeight = 0;
    int polygons = 0;
};

enum class NavBakeOrigin { None, Recast, Memory, File };

// 64-bit FNV-1a, fed field by field; the key of a mesh and the checksum of
// its file.
class NavHash {
public:
    NavHash& add(const void* bytes, size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
        return *this;
    }
    template <class T>
    NavHash& add(const T& v) {
        return add(&v, sizeof v);
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ull;
};

class NavMeshCache {
public:
    // The process's cache; every NavMesh uses it.
    static NavMeshCache& shared();

    // The game's data directory, where the files go (a folder of their own
    // inside it); none keeps meshes in memory only, as for bare worlds in
    // tests. The folder is made on the first write.
    void setDataDirectory(std::optional<std::filesystem::path> dataDir);
    const std::optional<std::filesystem::path>& dataDirectory() const { return dataDir_; }
    // Where the mesh of `key` is kept on disk; none without a data directory.
    std::optional<std::filesystem::path> fileOf(uint64_t key) const;

    // The mesh kept under `key`: from memory, else from its file (which then
    // stays in memory too); null when neither has a sound copy. `origin`
    // says which one answered.
    std::shared_ptr<const BakedNavMesh> find(uint64_t key, NavBakeOrigin* origin = nullptr);
    // Keeps a freshly built mesh in memory and writes its file.
    std::shared_ptr<const BakedNavMesh> store(uint64_t key, BakedNavMesh mesh);
    // Drops a copy the caller found unusable, so the next find misses.
    void forget(uint64_t key);
    // Empties the memory side only (a cold start within one process).
    void forgetMemory();

    // Meshes this large together are more than any game keeps in use;
    // beyond it the oldest are dropped from memory (their files stay).
    static constexpr size_t kMemoryBudget = 64u << 20;
    // A file claiming more than this is not one of ours.
    static constexpr uint64_t kMaxTileBytes = 64u << 20;

private:
    std::shared_ptr<const BakedNavMesh> readFile(uint64_t key) const;
    void writeFile(uint64_t key, const BakedNavMesh& mesh) const;
    void keep(uint64_t key, std::shared_ptr<const BakedNavMesh> mesh);

    std::optional<std::filesystem::path> dataDir_;
    std::unordered_map<uint64_t, std::shared_ptr<const BakedNavMesh>> memory_;
    std::deque<uint64_t> order_;  // oldest first, for the memory budget
    size_t memoryBytes_ = 0;
};

}  // namespace engine
