# The two commands of the README, and the benchmarks.
#   make run    installs what is missing, builds a Release tree, starts the program (no display: the tour, pictures in build/run/)
#   make test   installs what is missing, builds a Debug tree with ASan + UBSan, runs every test
#   make bench  builds a Release tree and runs the benchmarks
#   make tsan   builds a tree with ThreadSanitizer and runs every test in it
#   make fuzz   builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS (FUZZ_SECONDS=600 make fuzz)

JOBS        ?= $(shell nproc)
RELEASE_DIR ?= build/release
TEST_DIR    ?= build/test
BENCH_DIR   ?= build/bench
FUZZ_DIR    ?= build/fuzz
TSAN_DIR    ?= build/tsan
FUZZ_SECONDS ?= 60

.PHONY: deps run build test tsan bench fuzz clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEMO_BUILD_TESTS=OFF -DVEMO_BUILD_BENCH=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build
	@scripts/run $(RELEASE_DIR)

test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEMO_SANITIZE=ON -DVEMO_BUILD_BENCH=OFF
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

tsan: deps
	cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEMO_TSAN=ON -DVEMO_BUILD_BENCH=OFF
	cmake --build $(TSAN_DIR) -j $(JOBS)
# The test programs carry the options they need (tests/support/tsan_options.cpp); these add to them.
	cd $(TSAN_DIR) && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 $(TSAN_OPTIONS)" \
	  ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEMO_BUILD_TESTS=OFF -DVEMO_BUILD_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@scripts/run-benchmarks $(BENCH_DIR)/bench

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVEMO_BUILD_FUZZ=ON -DVEMO_BUILD_TESTS=OFF -DVEMO_BUILD_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	@scripts/run-fuzzers $(FUZZ_DIR)/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
