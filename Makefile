# kigyo: the two commands of the README are `make play` and `make test`.
JOBS    ?= $(shell nproc)
CMAKE   ?= cmake
GEN     := -G Ninja
SOURCES  = $(shell git ls-files -co --exclude-standard -- '*.cpp' '*.hpp' 2>/dev/null)

# What each build holds. The options are given every time, so an older build folder's cache
# cannot keep the benchmarks in the game's build. Warnings are errors only in the test builds;
# they compile the benchmarks too (not under the sanitizers), so none of them rots unseen.
PLAY_OPTS  := -DKIGYO_TESTS=OFF -DKIGYO_BENCH=OFF -DKIGYO_WERROR=OFF
TEST_OPTS  := -DKIGYO_TESTS=ON -DKIGYO_BENCH=ON -DKIGYO_WERROR=ON
BENCH_OPTS := -DKIGYO_TESTS=OFF -DKIGYO_BENCH=ON -DKIGYO_WERROR=OFF

# web web-serve web-test: the browser build (see below).
.PHONY: play test tsan setup setup-web web web-serve web-test build-release build-debug build-asan build-tsan format format-check layer-check fuzz bench soak balance clean

setup:
	@bash tools/setup.sh

setup-web:
	@bash tools/setup.sh web

build-release: setup
	@$(CMAKE) -S . -B build/release $(GEN) -DCMAKE_BUILD_TYPE=Release $(PLAY_OPTS) >/dev/null
	@$(CMAKE) --build build/release -j $(JOBS)

build-debug: setup
	@$(CMAKE) -S . -B build/debug $(GEN) -DCMAKE_BUILD_TYPE=Debug $(TEST_OPTS) >/dev/null
	@$(CMAKE) --build build/debug -j $(JOBS)

build-asan: setup
	@$(CMAKE) -S . -B build/asan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DKIGYO_SANITIZE=ON $(TEST_OPTS) >/dev/null
	@$(CMAKE) --build build/asan -j $(JOBS)

# Only the test program: the threads worth checking are the advert SDK's and the audio device's.
build-tsan: setup
	@$(CMAKE) -S . -B build/tsan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DKIGYO_TSAN=ON $(TEST_OPTS) >/dev/null
	@$(CMAKE) --build build/tsan -j $(JOBS) --target kigyo_tests

TSAN_TESTS := SimulatedAdSdk*:AdvertManager*:SaveSlots*:OfflineStart*:SdlAudio*:SoundManager*
tsan: build-tsan
	cd build/tsan && TSAN_OPTIONS=halt_on_error=1 $(XVFB) ./tests/kigyo_tests --gtest_filter='$(TSAN_TESTS)'

play: build-release
	@bash tools/play.sh build/release/kigyo

# The window tests need a display: the suite runs under a virtual X server when one is at hand
# (looked up when the recipe runs, after setup has installed it).
XVFB = $(shell command -v xvfb-run >/dev/null 2>&1 && echo 'xvfb-run -a -s "-screen 0 1280x1024x24"')

test: setup format-check layer-check build-debug build-asan
	@bash tools/setup.sh web || echo "web: the browser build's packages could not be installed"
	cd build/debug && $(XVFB) ctest --output-on-failure -j $(JOBS)
	cd build/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 $(XVFB) ctest --output-on-failure -j $(JOBS)
	@if command -v emcc >/dev/null && command -v chromium >/dev/null; then \
	  $(MAKE) --no-print-directory web-test WEB_HOST=build/debug; \
	else echo "web: skipped (emscripten or chromium is not installed)"; fi

# ---- The browser build ---------------------------------------------------------------------
# emscripten compiles the game into build/web (the page, its program, assets, font, manifest
# and icon). The desktop build WEB_HOST lends it its generated images and sounds and the
# Unicode tables of its utf8proc. Debian's emscripten wants Debian's own python and node paths.
WEB_HOST  ?= build/release
WEB_ENV   := NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
WEB_FONT   = $(shell readlink -f "$$(fc-match -f '%{file}' 'IPAGothic:lang=ja')")
WEB_PORT  ?= 8080

web: setup-web
	@$(MAKE) --no-print-directory build-$(notdir $(WEB_HOST))
	@$(WEB_ENV) emcmake $(CMAKE) -S . -B build/web-build $(GEN) -DCMAKE_BUILD_TYPE=Release \
	  -DKIGYO_TESTS=OFF -DKIGYO_BENCH=OFF -DKIGYO_WERROR=ON -DKIGYO_HOST_BUILD=$(abspath $(WEB_HOST)) \
	  -DKIGYO_FONT_FILE=$(WEB_FONT) -DKIGYO_PAGE_DIR=$(abspath build/web) >/dev/null
	@$(WEB_ENV) $(CMAKE) --build build/web-build -j $(JOBS)

# Serves the page to this machine and the local network (a phone on the same Wi-Fi).
web-serve: web
	@python3 tools/web_serve.py build/web $(WEB_PORT)

# Plays the page in headless Chromium from the title to the town, and again after a reload.
web-test: web
	@python3 tests/web/browser_test.py build/web

format-check: setup
	@clang-format --dry-run --Werror $(SOURCES) && echo "format: clean"

# Every #include runs down the folder order of tools/layers.txt; the checker's own test too.
layer-check:
	@python3 tools/check_layers.py
	@python3 tools/check_layers_test.py

format: setup
	@clang-format -i $(SOURCES)

# Fuzzers run for FUZZ_SECONDS each (default ten minutes) on inputs of up to FUZZ_MAX_LEN
# bytes; not part of `make test`. Only the fuzz targets are built (not the window backend).
FUZZ_SECONDS ?= 600
FUZZ_MAX_LEN ?= 1048576
fuzz: setup
	@$(CMAKE) -S . -B build/fuzz $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIGYO_FUZZ=ON -DKIGYO_WERROR=ON \
	  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@$(CMAKE) --build build/fuzz -j $(JOBS) --target kigyo_fuzzers
	@for f in build/fuzz/tests/fuzz/*_fuzz; do \
	  name=$$(basename $$f); mkdir -p fuzz-corpus/$$name; \
	  echo "fuzz: $$name for $(FUZZ_SECONDS) s"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -max_len=$(FUZZ_MAX_LEN) -print_final_stats=1 \
	    fuzz-corpus/$$name || exit 1; \
	done

# Ten game years per strategy of the autoplayer's play under the sanitizers (the short soak is
# part of `make test`).
SOAK_HALFDAYS ?= 4800
soak: build-asan
	cd build/asan && KIGYO_SOAK_HALFDAYS=$(SOAK_HALFDAYS) ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ./tests/kigyo_tests --gtest_filter='Strategies/SoakTest.*'

# docs/balance.md and its plots from BALANCE_GAMES seeded games of BALANCE_YEARS per strategy.
BALANCE_GAMES ?= 200
BALANCE_YEARS ?= 10
balance: build-release
	python3 tools/balance.py --binary build/release/kigyo --games $(BALANCE_GAMES) --years $(BALANCE_YEARS) \
	  --jobs $(JOBS)

bench: setup
	@$(CMAKE) -S . -B build/bench $(GEN) -DCMAKE_BUILD_TYPE=Release $(BENCH_OPTS) >/dev/null
	@$(CMAKE) --build build/bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done
	@xvfb-run -a -s "-screen 0 1280x1024x24" bench/window_measure.sh build/bench/kigyo

clean:
	rm -rf build
