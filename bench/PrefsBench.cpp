// What the save costs the frame loop: the end-of-frame commit on a real file
// (the disk sync dominates), and the reads the game makes all the time.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"

namespace {
namespace fs = std::filesystem;

class BenchDir {
public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::vector<std::string> makeKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("Level" + std::to_string(i) + "_Start");
    return keys;
}

// One frame that writes `range(0)` integers, committed at its end.
void BM_PrefsFrameWritesAndCommit(benchmark::State& state) {
    BenchDir dir;
    if (dir.path().empty()) {
        state.SkipWithError("cannot make a temporary directory");
        return;
    }
    auto store = engine::PreferenceStore::open(dir.path());
    const auto keys = makeKeys(static_cast<int>(state.range(0)));
    std::int32_t round = 0;
    for (auto _ : state) {
        ++round;  // new values every frame, or the store would skip the writes
        store->beginFrame();
        for (size_t i = 0; i < keys.size(); ++i) store->setInt(keys[i], round + static_cast<std::int32_t>(i));
        store->endFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrefsFrameWritesAndCommit)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The game's reads through the facade, all served from memory.
void BM_PrefsCachedReadInt(benchmark::State& state) {
    auto store = engine::PreferenceStore::openInMemory();
    engine::PreferenceStore::setCurrent(store.get());
    const auto keys = makeKeys(100);
    for (size_t i = 0; i < keys.size(); ++i) store->setInt(keys[i], static_cast<std::int32_t>(i));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Prefs::getInt(keys[i]));
        i = (i + 1) % keys.size();
    }
    engine::PreferenceStore::setCurrent(nullptr);
}
BENCHMARK(BM_PrefsCachedReadInt);

void BM_PrefsCachedReadString(benchmark::State& state) {
    auto store = engine::PreferenceStore::openInMemory();
    engine::PreferenceStore::setCurrent(store.get());
    store->setString("IsPlayingSound", "true");
    for (auto _ : state) benchmark::DoNotOptimize(engine::Prefs::getString("IsPlayingSound", "false"));
    engine::PreferenceStore::setCurrent(nullptr);
}
BENCHMARK(BM_PrefsCachedReadString);

}  // namespace
