# The front door: `make run` plays the show, `make test` runs every test.
# Both install what is missing first (scripts/install-deps).

BUILD      ?= build/release
BUILD_TYPE ?= Release
JOBS       ?= $(shell nproc)
# GL needs a display; without one, run under a virtual X server.
XRUN       := $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x1024x24")

.PHONY: run test bench assets deps build configure asan clean

run: build
	cd $(BUILD) && $(XRUN) ./velmorante

test: build
	cd $(BUILD) && $(XRUN) ctest --output-on-failure -j$(JOBS)

bench: build
	cd $(BUILD) && $(XRUN) ./velmorante_bench

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_EXTRA) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# Rebuilds the show's own data from the tools: the soundtrack (rendered by
# the synthesizer, encoded by LAME) and the pictures (ImageMagick, DejaVu).
assets:
	@scripts/install-deps --assets
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_EXTRA) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target velmorante_synth
	$(BUILD)/tools/velmorante_synth $(BUILD)/Velmorante.wav
	lame --quiet --cbr -b 192 -q 2 --tt Velmorante --ta TRASKIEL $(BUILD)/Velmorante.wav data/Velmorante.mp3
	tools/make-pictures.sh data

# Address and undefined-behaviour sanitizers, with the tests.
asan:
	$(MAKE) test BUILD=build/asan BUILD_TYPE=Debug CMAKE_EXTRA=-DVELMORANTE_SANITIZE=ON

clean:
	rm -rf build
