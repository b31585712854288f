# Everything a fresh Debian 12 machine needs: `make play` and `make test`.
WERROR ?= OFF
CMAKE_FLAGS ?=
CONFIGURE = cmake --preset $(1) -DVASK_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null

.PHONY: all deps release debug asan-build play test bench asan clean

all: release

deps:
	@scripts/install-deps

release: deps
	@$(call CONFIGURE,release)
	cmake --build --preset release

debug: deps
	@$(call CONFIGURE,debug)
	cmake --build --preset debug

play: release
	./build/release/src/app/vask

test: release
	ctest --preset release

bench: release
	./build/release/benchmarks/vask_benchmarks

asan: deps
	@$(call CONFIGURE,asan)
	cmake --build --preset asan
	ctest --preset asan

clean:
	rm -rf build
