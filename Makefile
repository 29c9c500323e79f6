# Front door for building, testing and running Kvorlan; CMake does the work.
#   make run    install what is missing, build, start the window (or the terminal tool headless)
#   make test   install what is missing, build release and sanitizer builds, run every test
#   make bench  build and run the benchmarks

JOBS ?= $(shell nproc)
RELEASE := build/release
ASAN := build/asan

.PHONY: all deps build build-asan run test test-release test-asan bench clean

all: build

deps:
	@scripts/install-deps.sh

build:
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-asan:
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

run: deps build
	@scripts/run.sh $(RELEASE)

test-release: build
	ctest --preset release -j $(JOBS)

test-asan: build-asan
	ctest --preset asan -j $(JOBS)

test: deps
	$(MAKE) test-release
	$(MAKE) test-asan

bench: build
	$(RELEASE)/bench/core_bench
	@if [ -x $(RELEASE)/bench/build_bench ]; then $(RELEASE)/bench/build_bench; fi

clean:
	rm -rf build
