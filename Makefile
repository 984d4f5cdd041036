# A thin layer over CMake: `make run` and `make test` work on a fresh Debian 12 machine.
MAKEFLAGS += --no-print-directory
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps configure build test run package bundle format clean sanitize

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Debian packages of the client (with the Updater) and of the service, checked by lintian.
package: build
	@cd $(BUILD_DIR) && cpack -G DEB >/dev/null && ls -1 $(CURDIR)/$(BUILD_DIR)/*.deb
	@bash scripts/lint-packages.sh $(BUILD_DIR)

# The updatable install: a program folder (build/bundle/Tarvix) and its archive, for a user's home
# or /opt; the Updater updates it from the releases the service publishes.
bundle: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target bundle

run: build
	@bash scripts/run.sh $(BUILD_DIR) $(ARGS)

# Address and undefined-behaviour sanitizers over the whole test suite, in a tree of its own.
sanitize:
	@$(MAKE) test BUILD_DIR=build-sanitize BUILD_TYPE=Debug CMAKE_ARGS=-DPLOMO_SANITIZE=ON

format: configure
	@cmake --build $(BUILD_DIR) --target format

clean:
	@rm -rf $(BUILD_DIR)
