# The two commands of the README, plus benchmarks. Each installs what it needs first.
JOBS ?= $(shell nproc)
ARGS ?=

PREFIX ?= /usr/local

.PHONY: all deps play test bench release debug asan lint fuzz install clean

all: release

deps:
	@bash scripts/install-deps.sh

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

play: release
	./build/release/apps/oldhouse/oldhouse $(ARGS)

# Unit and scenario tests in release, then the same engine and game tests under
# address and undefined-behaviour sanitizers.
test: release asan
	ctest --preset release -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: release
	./build/release/bench/oldhouse_bench $(ARGS)
	./build/release/bench/oldhouse_game_bench $(ARGS)

lint: release
	./build/release/tools/content_lint content

# Seeded mutants of real files into every reader of outside data (scenes, templates,
# input scripts, preferences, text tables, sounds): RUNS inputs per reader.
RUNS ?= 100000
SEED ?= 1
fuzz: release
	./build/release/tools/oldhouse_fuzz --content content --scripts tests/cli --work build/fuzz --runs $(RUNS) --seed $(SEED)

# The game, its content, a desktop entry and an icon under PREFIX (make install PREFIX=~/.local).
install: release
	cmake --install build/release --prefix $(PREFIX)

clean:
	rm -rf build
