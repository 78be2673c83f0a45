# Thin wrapper over CMake: `make run` sets up, builds and starts the game; `make test` runs every test.
BUILD ?= build
SAN_BUILD ?= build-sanitize
REL_BUILD ?= build-release
FUZZ_BUILD ?= build-fuzz
SECONDS ?= 60
JOBS ?= $(shell nproc)

.PHONY: setup configure build run test test-sanitize package fuzz fuzz-run soak bench format clean

setup:
	./scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./scripts/run.sh $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: setup
	cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIMBO_SANITIZE=ON -DQUIMBO_BENCH=OFF
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

# The optimised build that players install, and its Debian package.
package: setup
	cmake -S . -B $(REL_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DQUIMBO_TESTS=OFF -DQUIMBO_BENCH=OFF
	cmake --build $(REL_BUILD) -j $(JOBS)
	cd $(REL_BUILD) && cpack -G DEB

# The readers' libFuzzer targets, built with clang in their own folder; `make fuzz-run SECONDS=N`
# runs each for N seconds (TARGETS="game_file settings" for some of them).
fuzz: setup
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DQUIMBO_FUZZ=ON -DQUIMBO_GUI=OFF -DQUIMBO_TESTS=OFF -DQUIMBO_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz

fuzz-run: fuzz
	./scripts/fuzz-run.sh $(FUZZ_BUILD) $(SECONDS) $(TARGETS)

# The full soak: a thousand rounds of every shipped solution and the catalogue saved.
soak: build
	QUIMBO_SOAK_ROUNDS=1000 ctest --test-dir $(BUILD) -L soak --output-on-failure -V

bench: build
	./scripts/bench.sh $(BUILD)

format:
	find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(REL_BUILD) $(FUZZ_BUILD)
