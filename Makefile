# The two set-up commands: `make run` and `make test`. Both install missing
# dependencies first, so they work on a fresh machine.
BUILD_DIR ?= build
ASAN_DIR  ?= build-asan
FUZZ_DIR  ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS      ?= $(shell nproc)
CMAKE_ARGS ?=
# `make run` plays as a new player would: on a save of its own, made afresh each time.
RUN_DATA  ?= $(BUILD_DIR)/run-data

.PHONY: run test build deps bench asan fuzz clean

run: build
	rm -rf "$(RUN_DATA)" && mkdir -p "$(RUN_DATA)"
	./$(BUILD_DIR)/longshot --data-dir "$(RUN_DATA)" autoplay --level 1

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

build: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_ARGS); fi
	cmake --build $(BUILD_DIR) -j $(JOBS)

deps:
	@scripts/install-deps

bench: build
	./$(BUILD_DIR)/longshot_bench

# Every test under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	@if [ ! -f $(ASAN_DIR)/build.ninja ]; then cmake -S . -B $(ASAN_DIR) -G Ninja -DLONGSHOT_SANITIZE=ON -DLONGSHOT_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug; fi
	cmake --build $(ASAN_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

# Every fuzz target under AddressSanitizer for FUZZ_SECONDS each, from its
# seed corpus in fuzz/corpus/. Needs clang: installed here, not by deps.
fuzz: deps
	@scripts/install-fuzz-deps
	@if [ ! -f $(FUZZ_DIR)/build.ninja ]; then CXX=clang++-16 cmake -S . -B $(FUZZ_DIR) -G Ninja -DLONGSHOT_FUZZ=ON -DLONGSHOT_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo; fi
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	scripts/run-fuzz $(FUZZ_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
