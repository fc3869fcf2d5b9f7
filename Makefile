# The front door: `make run` plays the show, `make test` runs every test.
# Both install what is missing first (scripts/install-deps).

BUILD      ?= build/release
BUILD_TYPE ?= Release
JOBS       ?= $(shell nproc)
# GL needs a display; without one, run under a virtual X server.
XVFB       := xvfb-run -a -s "-screen 0 1280x1024x24"
XRUN       := $(if $(DISPLAY),,$(XVFB))
# Captures run in segments, JOBS at once, each on a virtual screen of its own
# (scripts/capture-segments; see README, Captures).
SEGMENTS   ?= $(shell echo $$((2 * $(JOBS))))
CAPTURE    := scripts/capture-segments --program $(BUILD)/velmorante --jobs $(JOBS) --segments $(SEGMENTS)

# What each front-door target compiles: the show alone (its data files come
# with it), or the show with the tests' or the benchmark's executables.
SHOW_TARGETS  := velmorante
TEST_TARGETS  := velmorante velmorante_stb velmorante_docs unit_tests gl_tests e2e_tests web_jpeg_tests web_parameters_tests
BENCH_TARGETS := velmorante velmorante_bench

.PHONY: run video test bench bench-show digests assets deps build build-show configure asan fuzz clean web serve web-test \
        install deb web-archive web-bench windows

# The browser build: Emscripten's JS tools need Debian's node modules.
WEB_BUILD  ?= build/web
WEB_PORT   ?= 8080
EMSDK_ENV  := NODE_PATH=/usr/share/nodejs

# With a display the show plays in a window or full screen (the program asks).
# Without one it is captured at 1280x720 to velmorante.mp4 instead.
run: build-show
	@if [ -n "$$DISPLAY" ]; then \
	  cd $(BUILD) && ./velmorante; \
	else \
	  echo "No display: capturing the show at 1280x720 to $(CURDIR)/velmorante.mp4 under Xvfb instead."; \
	  $(CAPTURE) --size 1280x720 $(CURDIR)/velmorante.mp4 && \
	  echo "The show is in $(CURDIR)/velmorante.mp4"; \
	fi

# The whole show at 1920x1080 with its soundtrack, on a virtual screen.
video: build-show
	$(CAPTURE) --size 1920x1080 $(CURDIR)/velmorante-1080p.mp4
	@echo "The show is in $(CURDIR)/velmorante-1080p.mp4"

test: configure windows
	@cmake --build $(BUILD) -j$(JOBS) --target $(TEST_TARGETS)
	cd $(BUILD) && SDL_AUDIODRIVER=dummy $(XRUN) ctest --output-on-failure -j$(JOBS)
	@$(MAKE) --no-print-directory web-test

# The show in a web browser: build/web holds the page, the program
# (velmorante.js and .wasm), its packaged data and the soundtrack, ready
# for any static web server.
web:
	@scripts/install-deps --web
	@$(EMSDK_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@$(EMSDK_ENV) cmake --build $(WEB_BUILD) -j$(JOBS)
	@echo "The site is in $(WEB_BUILD)/; make serve shows it on this machine."

# The site as one archive for any static host: velmorante-web.tar.gz holds
# the folder velmorante-web/ with the page, the program, its data, the
# soundtrack and the licence.
WEB_SITE_FILES := index.html page.css page.js page favicon.png velmorante.js velmorante.wasm velmorante.data Velmorante.mp3
web-archive: web
	@rm -rf $(WEB_BUILD)/archive && mkdir -p $(WEB_BUILD)/archive/velmorante-web
	@cp -R $(addprefix $(WEB_BUILD)/,$(WEB_SITE_FILES)) LICENSE $(WEB_BUILD)/archive/velmorante-web/
	tar -C $(WEB_BUILD)/archive --sort=name --owner=0 --group=0 --numeric-owner --mtime=@0 -cf - velmorante-web \
	  | gzip -9n > velmorante-web.tar.gz
	@echo "The site is in $(CURDIR)/velmorante-web.tar.gz"

# Serves the site on this machine only, until Ctrl-C.
serve: web
	node web/serve.mjs $(WEB_BUILD) $(WEB_PORT)

# The browser cases: the built site in headless Chromium.
web-test: web
	VELMORANTE_WEB_BUILD=$(WEB_BUILD) node --test --test-concurrency=1 web/tests/

# The page's way to its first frame, what five shows in a row keep, and a
# seek bar's drag and the picture's sync with the music: the built site in
# the browser cases' headless Chromium.
web-bench: web
	node bench/web-start.mjs $(WEB_BUILD)
	node bench/web-replay.mjs $(WEB_BUILD)
	node bench/web-viewer.mjs $(WEB_BUILD)

# The Windows program, cross-built with MinGW-w64 into build/windows and
# packed as velmorante-windows.zip: one folder, velmorante-windows/, with
# velmorante.exe, its data, README and LICENSE. make test runs it under Wine.
WINDOWS_BUILD ?= build/windows
windows:
	@scripts/install-deps --windows
	@cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release $(CMAKE_EXTRA) >/dev/null
	@cmake --build $(WINDOWS_BUILD) -j$(JOBS)
	@rm -f velmorante-windows.zip
	cd $(WINDOWS_BUILD) && zip -qrX9 $(CURDIR)/velmorante-windows.zip velmorante-windows
	@echo "The Windows program is in $(CURDIR)/velmorante-windows.zip"

bench: configure
	@cmake --build $(BUILD) -j$(JOBS) --target $(BENCH_TARGETS)
	cd $(BUILD) && $(XRUN) ./velmorante_bench
	bench/seek-start $(BUILD)

# Whole runs of the show, this build against COMMIT's, alternated: per scene
# the median, p99 and CPU time as ratios, the longest run of frames over
# 25 ms, the frames over 33 ms, the start and the peak memory.
#   make bench-show COMMIT=main RUNS=3
COMMIT ?= main
RUNS   ?= 3
bench-show: build-show
	bench/show-compare $(COMMIT) --runs $(RUNS) --build $(BUILD)

# One digest per shot across every scene and ending, at two sizes: compare
# the lists of two builds to prove a change left every picture as it was.
digests: build-show
	@scripts/shot-digests $(BUILD)

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_EXTRA) >/dev/null

# Everything: the show, the tests and the benchmark.
build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# The show and its data only: what `make run`, `video` and `digests` need.
build-show: configure
	@cmake --build $(BUILD) -j$(JOBS) --target $(SHOW_TARGETS)

# Installs the program in PREFIX/games, its data in PREFIX/share/velmorante,
# the manual page, the desktop entry, the icon and the documents (DESTDIR=...
# stages it elsewhere).
PREFIX ?= /usr/local
install: build-show
	@cmake --build $(BUILD) -j$(JOBS) --target velmorante_docs
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# One .deb here, velmorante_VERSION_ARCH.deb: apt install ./velmorante_*.deb
deb: build-show
	@cmake --build $(BUILD) -j$(JOBS) --target velmorante_docs
	@rm -rf $(BUILD)/package && rm -f velmorante_*.deb
	cd $(BUILD) && cpack -G DEB -B $(abspath $(BUILD))/package
	@cp $(BUILD)/package/velmorante_*.deb .
	@echo "The package is $$(ls velmorante_*.deb); install it with: sudo apt install ./$$(ls velmorante_*.deb)"

# Rebuilds the show's own data from the tools: the soundtrack (rendered by
# the synthesizer, encoded by LAME), the pictures (ImageMagick, DejaVu) and
# the text font's glyphs (drawn by GLUT, read back) for the browser's text and
# the dissolving texts' particles; and the launcher's icon from the cube texture.
assets:
	@scripts/install-deps --assets
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_EXTRA) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target velmorante_synth
	$(BUILD)/tools/velmorante_synth $(BUILD)/Velmorante.wav
	lame --quiet --cbr -b 192 -q 2 --tt Velmorante --ta TRASKIEL $(BUILD)/Velmorante.wav data/Velmorante.mp3
	tools/make-pictures.sh data
	tools/make-icon.sh packaging
	@cmake --build $(BUILD) -j$(JOBS) --target velmorante_glyphs
	$(XRUN) $(BUILD)/tools/velmorante_glyphs data/font_times_roman_24.dat

# Address and undefined-behaviour sanitizers, with the tests.
asan:
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  $(MAKE) test BUILD=build/asan BUILD_TYPE=Debug CMAKE_EXTRA=-DVELMORANTE_SANITIZE=ON

# The picture path (JPEG decoder, bright-point cloud) under libFuzzer, for
# FUZZ_SECONDS, seeded with the show's pictures and the bad-input seeds.
# New inputs gather in build/fuzz/corpus; a crash leaves its input there too.
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/install-deps --fuzz
	@CC=clang CXX=clang++ cmake -S fuzz -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build/fuzz -j$(JOBS)
	@mkdir -p build/fuzz/corpus
	@cp data/g_*.dat data/line_logo_texture.jpg fuzz/seeds/* build/fuzz/corpus/
	cd build/fuzz && ./picture_fuzzer -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	  -artifact_prefix=$(CURDIR)/build/fuzz/ corpus

clean:
	rm -rf build
