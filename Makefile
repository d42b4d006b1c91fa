# A thin front for the CMake presets. PRESET is release, dev or sanitize; ARGS go to the game.
PRESET ?= release
BUILD_DIR := $(if $(filter release,$(PRESET)),build,build/$(PRESET))
JOBS ?= $(shell nproc)
CXX_FILES = $(shell find src tests tools -name '*.[ch]pp')

.PHONY: all play test check-window configure format check-format check-includes check-handle tidy tidy-changed clean

all: configure
	cmake --build --preset $(PRESET)

play: configure
	cmake --build --preset $(PRESET) --target taffyton
	$(BUILD_DIR)/bin/taffyton $(ARGS)

test: all
	ctest --preset $(PRESET) --parallel $(JOBS)

check-window: configure
	cmake --build --preset $(PRESET) --target taffyton
	tools/check-window.sh $(BUILD_DIR)/bin/taffyton

configure:
	@tools/install-packages.sh
	cmake --preset $(PRESET) --log-level=WARNING $(CMAKE_ARGS)

format:
	@tools/install-packages.sh clang-format
	@clang-format -i $(CXX_FILES)

check-format:
	@tools/install-packages.sh clang-format
	@clang-format --dry-run --Werror $(CXX_FILES)

check-includes:
	@tools/check-includes.py

check-handle:
	@tools/check-handle.py

# `tidy` checks every file; `tidy-changed` those changed since the last commit that main had.
tidy tidy-changed:
	@tools/install-packages.sh clang-tidy-19
	cmake --preset dev -B build/tidy --log-level=WARNING -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
	tools/tidy.sh build/tidy $(JOBS) $(if $(filter tidy-changed,$@),--changed)

clean:
	rm -rf build
