# Front door for building, testing, running and packaging Kvorlan; CMake does the work.
#   make run      install what is missing, build the two programs only, start the window
#                 (or the terminal tool when there is no display)
#   make test     install what is missing, build release and sanitizer builds, run the release
#                 build's tests, every label, the address sanitizer build's, all but the label
#                 full, and the thread sanitizer build's of the builder and the worker pool
#   make bench    build and run the benchmarks, the build and the quick answers beside main 604cfb4's
#   make package  build the Debian package kvorlan_VERSION_ARCH.deb in this folder

JOBS ?= $(shell nproc)
RELEASE := build/release
ASAN := build/asan
PACKAGE := build/package
PROGRAMS := kvorlan kvorlan-cli

.PHONY: all deps configure build programs build-asan build-tsan run test test-release test-asan test-tsan bench package clean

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

# The builder's and the worker pool's tests alone (the preset names the targets). Their run leaves
# out the generator's single-threaded checks and the pulling build on one worker, which shares
# nothing between threads.
build-tsan:
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)

run: deps programs
	@scripts/run.sh $(RELEASE)

test-release: build
	ctest --preset release -j $(JOBS)

test-asan: build-asan
	ctest --preset asan -j $(JOBS)

test-tsan: build-tsan
	ctest --preset tsan -j $(JOBS)

test: deps
	$(MAKE) test-release
	$(MAKE) test-asan
	$(MAKE) test-tsan

# The build is also timed side by side with the terminal tool of commit BASE_REV (unpacked and
# built under build/ by bench/base_build.sh), on one thread and on the cores BENCH_CPUS, the two
# alternating, BENCH_RUNS runs each.
BASE_REV ?= 604cfb4
BENCH_CPUS ?= 0-$(shell expr $(JOBS) - 1)
BENCH_RUNS ?= 5

bench: deps configure
	cmake --build --preset release -j $(JOBS) --target core_bench build_bench journal_bench save_bench kvorlan-cli \
		answer_bench block_bench process_bench
	$(RELEASE)/bench/core_bench
	$(RELEASE)/bench/build_bench
	$(RELEASE)/bench/journal_bench
	$(RELEASE)/bench/save_bench
	base=$$(JOBS=$(JOBS) bench/base_build.sh $(BASE_REV)) && \
	    bench/compare_build.sh -t "1 all" -r $(BENCH_RUNS) -c $(BENCH_CPUS) "$$base" $(RELEASE)/tools/cli/kvorlan-cli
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
