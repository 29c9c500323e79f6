# Front door for building, testing, running and packaging Kvorlan; CMake does the work.
#   make run      install what is missing, build the two programs only, start the window
#                 (or the terminal tool when there is no display)
#   make test     install what is missing, build release and sanitizer builds, run the release
#                 build's tests, every label, and the sanitizer build's, all but the label full
#   make bench    build and run the benchmarks, the build and the quick answers beside main 604cfb4's
#   make package  build the Debian package kvorlan_VERSION_ARCH.deb in this folder

JOBS ?= $(shell nproc)
RELEASE := build/release
ASAN := build/asan
PACKAGE := build/package
PROGRAMS := kvorlan kvorlan-cli

.PHONY: all deps configure build programs build-asan run test test-release test-asan bench package clean

all: build

deps:
	@scripts/install-deps.sh

configure:
	cmake --preset release

# Everything: the programs, the tests and the benchmarks.
build: configure
	cmake --build --preset release -j $(JOBS)

# The two programs alone, without the tests and benchmarks.
programs: configure
	cmake --build --preset release -j $(JOBS) --target $(PROGRAMS)

build-asan:
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

run: deps programs
	@scripts/run.sh $(RELEASE)

test-release: build
	ctest --preset release -j $(JOBS)

test-asan: build-asan
	ctest --preset asan -j $(JOBS)

test: deps
	$(MAKE) test-release
	$(MAKE) test-asan

bench: deps configure
	cmake --build --preset release -j $(JOBS) --target core_bench build_bench journal_bench save_bench kvorlan-cli \
		answer_bench block_bench process_bench
	$(RELEASE)/bench/core_bench
	$(RELEASE)/bench/build_bench
	$(RELEASE)/bench/journal_bench
	$(RELEASE)/bench/save_bench
	bench/compare_answers.sh

# A build tree of its own without tests and benchmarks, so the package holds exactly what the
# install rules name and needs no test framework to build.
package: deps
	cmake --preset package
	cmake --build --preset package -j $(JOBS)
	rm -f $(PACKAGE)/kvorlan_*.deb
	cd $(PACKAGE) && cpack -G DEB
	cp $(PACKAGE)/kvorlan_*.deb .
	@deb=$$(cd $(PACKAGE) && ls kvorlan_*.deb) && echo "package: ./$$deb; install it with: sudo apt install ./$$deb"

clean:
	rm -rf build kvorlan_*.deb
