# make run   installs what is missing, builds, and starts the demonstration on the simulated sensor
# make test  installs what is missing, builds, and runs every test, then again under ASan and UBSan
# make bench builds and runs the benchmarks
# make fuzz  builds the libFuzzer harnesses (clang) and runs each for FUZZ_SECONDS (default 120),
#            keeping what finds new code in tests/fuzz/corpus/ (make test replays that corpus)
# make package builds the Debian packages in build/package: tavrin (the programs),
#              libtavrin-controls1, libtavrin-controls-dev, tavrin-designer-plugin and
#              qml6-module-tavrin-controls
JOBS ?= $(shell nproc)
PROGRAM ?= demo_tavrin
FUZZ_SECONDS ?= 120
FUZZERS ?= $(patsubst tests/fuzz/%_fuzz.cpp,%,$(wildcard tests/fuzz/*_fuzz.cpp))

.PHONY: deps deps-tests build run test test-default test-sanitize bench fuzz package clean

deps:
	./scripts/install-deps.sh

deps-tests:
	./scripts/install-deps.sh --tests

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

run: build
	./scripts/run-demo.sh build/default/$(PROGRAM)

# The test builds treat warnings as errors.
test: deps-tests test-default test-sanitize

test-default:
	cmake --preset default -DTAVRIN_WERROR=ON >/dev/null
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)

test-sanitize:
	cmake --preset sanitize -DTAVRIN_WERROR=ON >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# Every benchmark program once, the value changes also at a device-pixel ratio of 1.5;
# bench/demo_cpu.sh measures the running demonstration against a minimal Qt window.
bench: deps-tests build
	for b in build/default/bench/bench_*; do echo "== $$b"; "$$b" || exit 1; done
	echo "== build/default/bench/bench_value_change at 1.5"
	QT_SCALE_FACTOR=1.5 build/default/bench/bench_value_change
	echo "== build/default/bench/bench_quick_value_change at 1.5"
	QT_SCALE_FACTOR=1.5 build/default/bench/bench_quick_value_change
	./bench/demo_cpu.sh

fuzz: deps-tests
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	./scripts/fuzz.sh $(FUZZ_SECONDS) $(FUZZERS)

package: deps
	cmake --preset package >/dev/null
	cmake --build --preset package -j $(JOBS)
	cd build/package && cpack -G DEB

clean:
	rm -rf build
