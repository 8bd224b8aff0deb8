#include "platform/nav/NavMeshCache.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The file: a fixed header, Detour's tile, and a checksum over both.
// Numbers are in the machine's own byte order, as Detour's tile already is;
// a file from a machine of the other order fails the format check.
constexpr char kMagic[8] = {'L', 'S', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr uint32_t kFileFormat = 1;
constexpr size_t kHeaderBytes = 40;
constexpr size_t kChecksumBytes = 8;
constexpr const char* kFolder = "navmesh";

template <class T>
void put(std::vector<unsigned char>& out, size_t at, T v) {
    std::memcpy(out.data() + at, &v, sizeof v);
}
template <class T>
T get(const std::vector<unsigned char>& in, size_t at) {
    T v;
    std::memcpy(&v, in.data() + at, sizeof v);
    return v;
}

uint64_t checksum(const unsigned char* bytes, size_t size) { return NavHash{}.add(bytes, size).value(); }

}  // namespace

NavMeshCache& NavMeshCache::shared() {
    static NavMeshCache cache;
    return cache;
}

void NavMeshCache::setDataDirectory(std::optional<fs::path> dataDir) {
    if (dataDir && dataDir->empty()) dataDir.reset();
    dataDir_ = std::move(dataDir);
}

std::optional<fs::path> NavMeshCache::fileOf(uint64_t key) const {
    if (!dataDir_) return std::nullopt;
    // The name is made only from the key: nothing from outside reaches the path.
    return *dataDir_ / kFolder / fmt::format("{:016x}.bin", key);
}

std::shared_ptr<const BakedNavMesh> NavMeshCache::find(uint64_t key, NavBakeOrigin* origin) {
    if (origin) *origin = NavBakeOrigin::None;
    if (auto it = memory_.find(key); it != memory_.end()) {
        if (origin) *origin = NavBakeOrigin::Memory;
        return it->second;
    }
    std::shared_ptr<const BakedNavMesh> mesh = readFile(key);
    if (!mesh) return nullptr;
    keep(key, mesh);
    if (origin) *origin = NavBakeOrigin::File;
    return mesh;
}

std::shared_ptr<const BakedNavMesh> NavMeshCache::store(uint64_t key, BakedNavMesh mesh) {
    auto kept = std::make_shared<const BakedNavMesh>(std::move(mesh));
    writeFile(key, *kept);
    keep(key, kept);
    return kept;
}

void NavMeshCache::forget(uint64_t key) {
    if (auto it = memory_.find(key); it != memory_.end()) {
        memoryBytes_ -= it->second->tile.size();
        memory_.erase(it);
        std::erase(order_, key);
    }
}

void NavMeshCache::forgetMemory() {
    memory_.clear();
    order_.clear();
    memoryBytes_ = 0;
}

void NavMeshCache::keep(uint64_t key, std::shared_ptr<const BakedNavMesh> mesh) {
    forget(key);
    memoryBytes_ += mesh->tile.size();
    memory_.emplace(key, std::move(mesh));
    order_.push_back(key);
    // The newest always stays, however large.
    while (memoryBytes_ > kMemoryBudget && order_.size() > 1) forget(order_.front());
}

std::shared_ptr<const BakedNavMesh> NavMeshCache::readFile(uint64_t key) const {
    const std::optional<fs::path> file = fileOf(key);
    if (!file) return nullptr;
    std::error_code ec;
    if (!fs::exists(*file, ec)) return nullptr;
    // Whatever is wrong with it, the mesh is built again and the file rewritten.
    auto unusable = [&](const char* why) {
        Log::warning("navigation cache {} {}; the mesh is built again", file->string(), why);
        return nullptr;
    };
    const uintmax_t size = fs::file_size(*file, ec);
    if (ec) return unusable("cannot be read");
    if (size < kHeaderBytes + kChecksumBytes || size > kHeaderBytes + kChecksumBytes + kMaxTileBytes)
        return unusable("has the wrong size");
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    std::ifstream in(*file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return unusable("cannot be read");
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 || get<uint32_t>(bytes, 8) != kFileFormat)
        return unusable("is not a navigation mesh of this format");
    const uint32_t tileBytes = get<uint32_t>(bytes, 12);
    if (size != kHeaderBytes + tileBytes + kChecksumBytes) return unusable("is truncated or has trailing bytes");
    const size_t end = kHeaderBytes + tileBytes;
    if (get<uint64_t>(bytes, end) != checksum(bytes.data(), end)) return unusable("is damaged (checksum)");
    if (get<uint64_t>(bytes, 16) != key) return unusable("holds another mesh");

    auto mesh = std::make_shared<BakedNavMesh>();
    mesh->gridWidth = get<int32_t>(bytes, 24);
    mesh->gridHeight = get<int32_t>(bytes, 28);
    mesh->polygons = get<int32_t>(bytes, 32);
    mesh->tile.assign(bytes.begin() + kHeaderBytes, bytes.begin() + static_cast<std::ptrdiff_t>(end));
    return mesh;
}

void NavMeshCache::writeFile(uint64_t key, const BakedNavMesh& mesh) const {
    const std::optional<fs::path> file = fileOf(key);
    if (!file) return;
    if (mesh.tile.size() > kMaxTileBytes) return;  // would never be read back
    std::vector<unsigned char> bytes(kHeaderBytes + mesh.tile.size() + kChecksumBytes, 0);
    std::memcpy(bytes.data(), kMagic, sizeof kMagic);
    put<uint32_t>(bytes, 8, kFileFormat);
    put<uint32_t>(bytes, 12, static_cast<uint32_t>(mesh.tile.size()));
    put<uint64_t>(bytes, 16, key);
    put<int32_t>(bytes, 24, mesh.gridWidth);
    put<int32_t>(bytes, 28, mesh.gridHeight);
    put<int32_t>(bytes, 32, mesh.polygons);
    std::copy(mesh.tile.begin(), mesh.tile.end(), bytes.begin() + kHeaderBytes);
    const size_t end = kHeaderBytes + mesh.tile.size();
    put<uint64_t>(bytes, end, checksum(bytes.data(), end));

    // Written beside and renamed over, so a reader (this run or another
    // one) sees the old file or the new one, never half of one. No sync: a
    // file cut short by a power loss fails its checks and is built again.
    static unsigned long long written = 0;
    const fs::path temp = fs::path(*file).concat(fmt::format(".{}-{}.tmp", ::getpid(), ++written));
    std::error_code ec;
    fs::create_directories(file->parent_path(), ec);
    bool ok = !ec;
    if (ok) {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        ok = !out.fail();
    }
    if (ok) {
        fs::rename(temp, *file, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temp, ec);
        Log::warning("navigation cache {} could not be written; the mesh will be built again next time",
                     file->string());
    }
}

}  // namespace engine
