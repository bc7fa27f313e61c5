# make run    release build, then the devserver and the app against it
# make desktop-entry  release build, then the app as this user's handler of its URL schemes
# make test   sanitizer build (clang 14 -O0 -g1, ASan + UBSan; g++ -Og on request), then every test through ctest
# make bench  release build of bench/, then every benchmark
# make fuzz   clang build of the libFuzzer targets (ASan + UBSan), each run FUZZ_SECONDS side by side
# make tsan   ThreadSanitizer build of the tests of the threaded layers (rx, foundation, platform
#             store and net, util, store, chat, webapi, the hub), then those tests

NPROC := $(shell nproc)
JOBS ?= $(NPROC)
CMAKE_COMMON := -G Ninja -S .

.PHONY: all deps run desktop-entry test tsan bench fuzz clean release

all: release

deps:
	@bash scripts/install-deps

# The release builds (make run, make bench) compile each module's sources as
# one unit with its precompiled header, as CI's test build does: a first build
# compiles every file once, and batches cost a third of single files. An edit
# recompiles its module's batch; `RELEASE_UNITY=OFF` keeps one file per unit
# for a long edit-and-run session (the test build's units stay small anyway).
RELEASE_UNITY ?= ON

release: deps
	@bash scripts/build-release build/release $(JOBS) -DTOLVAN_UNITY_LIBS=$(RELEASE_UNITY)

run: release
	@bash scripts/run.sh build/release

desktop-entry: release
	@bash scripts/install-desktop-entry build/release/Tolvan

# The sanitizer build compiles with clang 14: cold, it costs about half of
# g++'s CPU time (README, "Build cost"). `make test TEST_CC=gcc TEST_CXX=g++`
# builds it with g++ instead; the release build stays on g++.
TEST_CC ?= clang-14
TEST_CXX ?= clang++-14
TEST_COMPILERS := $(if $(TEST_CC),-DCMAKE_C_COMPILER=$(TEST_CC)) $(if $(TEST_CXX),-DCMAKE_CXX_COMPILER=$(TEST_CXX))

# `make test UNITY_LIBS=ON` compiles the library sources in batches as well
# as the test files: cheaper for a build that compiles everything once (CI's
# fresh clone, .ci/run), dearer for an edit, which recompiles its whole
# batch. Passed on every configure, so a later plain `make test` goes back to
# one file per unit.
UNITY_LIBS ?= OFF
# How many ctest entries run at once. A whole-app entry waits for its
# devserver's threads, the disk and its timers about half its time, so on a
# machine of its own (CI's) more entries than cores keep the cores busy
# (.ci/run passes two more than there are); on a shared machine keep JOBS.
TEST_JOBS ?= $(JOBS)

test: deps
	@cmake $(CMAKE_COMMON) -B build/test -DCMAKE_BUILD_TYPE=Test -DTOLVAN_TESTS=ON $(TEST_COMPILERS) -DTOLVAN_UNITY_LIBS=$(UNITY_LIBS) >/dev/null
	@cmake --build build/test -j $(JOBS)
	@cd build/test && ctest --output-on-failure -j $(TEST_JOBS) --timeout 900

TSAN_MODULES := rx platform_foundation platform_store platform_net util store chat webapi hub app
TSAN_TESTS := $(addprefix tolvan_,$(addsuffix _test,$(TSAN_MODULES)))
# The entries of those executables: `tolvan_rx_test.SignalTest+...`. A filter
# that matches none fails the target (--no-tests=error) rather than passing.
TSAN_REGEX := ^tolvan_($(subst $(eval) ,|,$(strip $(TSAN_MODULES))))_test($$|\.)

# Only those executables and what they link are built, each module's sources
# (and each test folder) as one unit: the build compiles every file once.
tsan: deps
	@cmake $(CMAKE_COMMON) -B build/tsan -DCMAKE_BUILD_TYPE=TSan -DTOLVAN_TESTS=ON $(TEST_COMPILERS) -DTOLVAN_UNITY_LIBS=ON >/dev/null
	@cmake --build build/tsan -j $(JOBS) --target $(TSAN_TESTS)
	@cd build/tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/cmake/tsan.supp" \
	  ctest --output-on-failure --no-tests=error -j $(JOBS) --timeout 900 -R '$(TSAN_REGEX)'

bench: deps
	@bash scripts/build-release build/bench $(JOBS) -DTOLVAN_UNITY_LIBS=$(RELEASE_UNITY) -DTOLVAN_BENCH=ON
	@bash scripts/run-benchmarks.sh build/bench

# The fuzz targets alone (tolvan_fuzzers) with ASan and UBSan, each module's
# sources in one unit (the build compiles every file once), then each target
# for FUZZ_SECONDS, JOBS side by side (scripts/run-fuzzers.sh).
fuzz: deps
	@cmake $(CMAKE_COMMON) -B build/fuzz -DCMAKE_BUILD_TYPE=Fuzz -DTOLVAN_TESTS=OFF -DTOLVAN_FUZZ=ON \
	  -DTOLVAN_UNITY_LIBS=ON -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target tolvan_fuzzers
	@FUZZ_JOBS=$(JOBS) bash scripts/run-fuzzers.sh build/fuzz

clean:
	rm -rf build
