// From the start of the game's process to the end of its first headless frame,
// as a player's start sees it: the dynamic loader, the static initialisers, the
// content, one frame and the exit. Timed on the wall clock of a child process,
// since most of it happens before main. Two starts: the game's own first scene
// (the consent screen on a fresh profile) and chapter 1 straight away, whose
// walkable mesh and thousand objects make it the heaviest load.
#include <benchmark/benchmark.h>

#include <chrono>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {
namespace {

// Runs the game once with its output thrown away; false when it did not exit with 0.
// A null scene starts where the game itself starts.
bool RunGameOnce(const char* scene) {
    const char* argv[] = {OLDHOUSE_GAME_EXE, "--headless", "--frames", "1", "--seed", "1",
                          scene ? "--scene" : nullptr, scene, nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void StartToFirstFrame(benchmark::State& state, const char* scene) {
    if (!RunGameOnce(scene)) return state.SkipWithError("the game did not start (" OLDHOUSE_GAME_EXE ")");  // also warms the file cache
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ran = RunGameOnce(scene);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!ran) return state.SkipWithError("the game failed on a later start");
    }
}
void BM_StartToFirstFrame(benchmark::State& state) { StartToFirstFrame(state, nullptr); }
void BM_StartToFirstFrameOfChapter1(benchmark::State& state) { StartToFirstFrame(state, "game"); }
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartToFirstFrameOfChapter1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
