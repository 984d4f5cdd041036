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

# Debian packages of the client (with the Updater) and of the service, checked by lintian and
# appstreamcli. Built in a folder of their own, without tests or benchmarks, with the
# distribution's hardening flags (fortify, stack protector, relro, bindnow, PIE); -Wdate-time is
# left out because About shows the build's __DATE__ and __TIME__ (and the build uses -Werror).
PACKAGE_DIR ?= build-package
package: deps
	@appstreamcli validate --no-net --pedantic packaging/plomo.metainfo.xml
	@eval "$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CPPFLAGS_MAINT_STRIP=-Wdate-time dpkg-buildflags --export=sh)" && \
	    CXXFLAGS="$$CXXFLAGS $$CPPFLAGS" CFLAGS="$$CFLAGS $$CPPFLAGS" \
	    cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLOMO_BUILD_TESTS=OFF $(CMAKE_ARGS) >/dev/null
	@cmake --build $(PACKAGE_DIR) -j $(JOBS)
	@rm -f $(PACKAGE_DIR)/*.deb $(PACKAGE_DIR)/*.ddeb
	@cd $(PACKAGE_DIR) && cpack -G DEB >/dev/null && ls -1 $(CURDIR)/$(PACKAGE_DIR)/*.deb $(CURDIR)/$(PACKAGE_DIR)/*.ddeb 2>/dev/null
	@bash scripts/lint-packages.sh $(PACKAGE_DIR)
	@bash scripts/check-package-tree.sh $(PACKAGE_DIR)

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
