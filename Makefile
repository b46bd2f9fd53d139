# The two commands of the README, plus benchmarks. Each installs what it needs first.
JOBS ?= $(shell nproc)
ARGS ?=

PREFIX ?= /usr/local

.PHONY: all deps play test bench release debug asan lint fuzz soak install clean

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

# Seeded random input into every scene of the sanitizer build, headless:
# SOAK_SECONDS of game time per scene (SOAK_SCENES: only these), SOAK_JOBS at once. A crash, a
# sanitizer report, a hang or memory growth over SOAK_GROWTH_MB fails it, naming
# the scene, the seed and the command that replays it.
SOAK_SECONDS ?= 10
SOAK_JOBS ?= 4
SOAK_GROWTH_MB ?= 128
SOAK_SCENES ?=
soak: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target oldhouse oldhouse_soak sounds
	./build/asan/tools/oldhouse_soak --game build/asan/apps/oldhouse/oldhouse --content content --work build/soak \
		--seconds $(SOAK_SECONDS) --seed $(SEED) --jobs $(SOAK_JOBS) --growth-mb $(SOAK_GROWTH_MB) \
		$(foreach scene,$(SOAK_SCENES),--scene $(scene))

# The game, its content, a desktop entry and an icon under PREFIX (make install PREFIX=~/.local).
install: release
	cmake --install build/release --prefix $(PREFIX)

clean:
	rm -rf build
