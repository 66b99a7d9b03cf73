# Set-up, build, run and test on a Debian 12 machine.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
# Where make install puts the programs (PREFIX/bin) and their data (PREFIX/share);
# DESTDIR stages the installation into another folder.
PREFIX ?= /usr/local
DESTDIR ?=

DEB_PACKAGES := g++ cmake make pkg-config libncurses-dev libgtest-dev libgmock-dev \
	libbenchmark-dev clang libclang-rt-14-dev clang-format tmux time procps nlohmann-json3-dev \
	python3-dbfread scdoc dpkg-dev bash-completion libcairo2-dev libfontconfig-dev \
	fonts-dejavu-core poppler-utils cups-filters
# What make deb needs beyond them: the package checker.
DEB_TOOLS := lintian

.PHONY: all deps build run install uninstall deb test test-release test-asan test-fuzz bench format format-check clean

all: build

# $(call install_missing,PACKAGES): installs those of the Debian packages that are missing.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -eq 0 ] || SUDO=sudo; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi
endef

deps:
	$(call install_missing,$(DEB_PACKAGES))

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash tools/run-orvk20.sh $(BUILD)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

uninstall: build
	@bash packaging/uninstall.sh $(BUILD) "$(DESTDIR)$(PREFIX)"

# The Debian package, in $(BUILD)/deb, checked by lintian.
deb: build
	$(call install_missing,$(DEB_TOOLS))
	rm -rf $(BUILD)/deb
	cpack --config $(BUILD)/CPackConfig.cmake -B $(BUILD)/deb
	lintian --fail-on error $(BUILD)/deb/*.deb
	@ls $(BUILD)/deb/*.deb

test: test-release test-asan test-fuzz

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DORVK20_SANITIZE=ON -DORVK20_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -LE 'e2e|realtime'

test-fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVK20_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	cd $(FUZZ_BUILD) && FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*/orvk20_bench_*; do [ -x "$$b" ] && "$$b"; done; \
	for s in bench/*.sh; do [ -f "$$s" ] && bash "$$s" $(BUILD); done; true

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails, naming the files, when any source is not formatted to .clang-format.
format-check: deps
	@bad=$$(for f in $$(git ls-files '*.cpp' '*.h'); do \
	  clang-format --dry-run --Werror "$$f" >/dev/null 2>&1 || echo "$$f"; done); \
	if [ -n "$$bad" ]; then echo "Not formatted (run make format):"; echo "$$bad"; exit 1; fi

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
