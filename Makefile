# The set-up commands of the README: `make run`, `make test` and `make package`.
BUILD      ?= build
SAN_BUILD  ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz harness runs for in `make fuzz`.
FUZZ_SECONDS ?= 60
FUZZERS    = profile sound script options clip
JOBS       ?= $(shell nproc)
ARGS       ?=
DEBIAN_PKGS = cmake make g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev \
              libsdl2-image-dev libbox2d-dev libgtest-dev libgmock-dev libbenchmark-dev \
              fonts-comfortaa fonts-material-design-icons-iconfont openjdk-17-jdk-headless \
              libcurl4-openssl-dev openssl clang-14 libclang-rt-14-dev \
              dpkg-dev file desktop-file-utils appstream

.PHONY: all deps configure build run test test-sanitize package fuzz bench clean

all: build

deps:
	@tools/install-deps.sh $(DEBIAN_PKGS)

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGYRO_DEBIAN_LAYOUT=ON > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/gyrolane $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DGYRO_SANITIZE=ON > /dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# The Debian package, build/package/gyrolane_VERSION_ARCH.deb.
package: build
	cd $(BUILD) && cpack -G DEB

# The libFuzzer harnesses of tests/fuzz, built with clang, ASan and UBSan in a folder of their
# own, each run for FUZZ_SECONDS from its seed corpus; any finding fails.
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DGYRO_FUZZ=ON > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZERS)

bench: build
	./$(BUILD)/gyrolane-bench

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
