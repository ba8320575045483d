# The two set-up commands: `make run` and `make test`. Both install what is missing first.
# `make check` is the quick loop while editing: the plain build and its tests only.
JOBS ?= $(shell nproc)
CLANG := -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
FUZZ_SECONDS ?= 60

.PHONY: all install build run deb check test build-asan build-fuzz fuzz bench clean

all: build

install:
	@./tools/install-deps.sh

# The prefix is the one the package installs under, so the paths built in are the package's.
build: install
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build build -j$(JOBS)

run: build
	@./tools/run-ardenet.sh build

# ardenet_VERSION_amd64.deb here, for `apt install ./ardenet_*.deb`.
deb: build
	rm -rf build/package
	cpack --config build/CPackConfig.cmake -B build/package
	mv build/package/ardenet_*.deb .

# GUI tests run under the private display here as in `make test`.
check: build
	./tools/with-display.sh ctest --test-dir build --output-on-failure -j$(JOBS)

build-asan: install
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DARDENET_SANITIZE=ON -DARDENET_BENCH=OFF $(CLANG)
	cmake --build build-asan -j$(JOBS)

build-fuzz: install
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARDENET_FUZZ=ON -DARDENET_BENCH=OFF $(CLANG)
	cmake --build build-fuzz -j$(JOBS) --target fuzzers

fuzz: build-fuzz
	./tools/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

# Fuzzers and the sanitizer run first, the plain run last, so the run ends with CTest's summary.
# The sanitizer run has leak detection on for every test, Mesa's leaks suppressed by
# tools/lsan-mesa.supp (cmake/ArdenetTesting.cmake passes it to each test).
test: build build-asan fuzz
	./tools/with-display.sh ctest --test-dir build-asan --output-on-failure -j$(JOBS)
	./tools/with-display.sh ctest --test-dir build --output-on-failure -j$(JOBS)

bench: build
	./tools/with-display.sh ./tools/run-benchmarks.sh build

clean:
	rm -rf build build-asan build-fuzz ardenet_*.deb
