# Everything a fresh Debian 12 machine needs: `make play` and `make test`.
WERROR ?= OFF
CMAKE_FLAGS ?=
CONFIGURE = cmake --preset $(1) -DVASK_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null
# Where `make install` puts the game; DESTDIR stages the whole tree under a folder.
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps release debug asan-build play test bench asan install package clean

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

# Builds what is missing but configures only a fresh tree, so that `sudo make
# install` after `make` leaves the build folder as it was.
install:
	@[ -f build/release/CMakeCache.txt ] || $(MAKE) --no-print-directory release
	cmake --build --preset release
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

package: release
	cd build/release && cpack -G DEB

clean:
	rm -rf build
