# The two entry points of a fresh machine: `make run` and `make test`.
# `make test` is what CI runs: the sanitizer build, so the compiler cache a
# developer's run fills is the one CI's fresh clone finds.
SANITIZE ?= ON
JOBS ?= $(shell nproc)

ifeq ($(SANITIZE),ON)
TEST_BUILD := build-asan
TEST_TYPE := Debug
else
TEST_BUILD := build
TEST_TYPE := RelWithDebInfo
endif

.PHONY: deps run test bench clean

deps:
	@bash scripts/install-deps

run: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build --target kt4v -j $(JOBS)
	cd build && ./kt4v

test: deps
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TEST_TYPE) -DKT4V_SANITIZE=$(SANITIZE)
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && { ctest --output-on-failure -j $(JOBS) --repeat until-pass:2; rc=$$?; \
		bash ../scripts/test-failures .; exit $$rc; }

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKT4V_BENCH=ON -DKT4V_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	for b in build-bench/bench/bench_*; do "$$b"; done

clean:
	rm -rf build build-asan build-bench
