# Thin wrapper over CMake: `make run` sets up, builds and starts the game; `make test` runs every test.
BUILD ?= build
SAN_BUILD ?= build-sanitize
REL_BUILD ?= build-release
JOBS ?= $(shell nproc)

.PHONY: setup configure build run test test-sanitize package bench format clean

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

bench: build
	./scripts/bench.sh $(BUILD)

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(REL_BUILD)
