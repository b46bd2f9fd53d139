// From the start of the game's process to the end of its first headless frame
// of chapter 1, as a player's start sees it: the dynamic loader, the static
// initialisers, the content, one frame and the exit. Timed on the wall clock of
// a child process, since most of it happens before main.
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
bool RunGameOnce() {
    const char* argv[] = {OLDHOUSE_GAME_EXE, "--headless", "--frames", "1", "--seed", "1", nullptr};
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

void BM_StartToFirstFrame(benchmark::State& state) {
    if (!RunGameOnce()) return state.SkipWithError("the game did not start (" OLDHOUSE_GAME_EXE ")");  // also warms the file cache
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ran = RunGameOnce();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!ran) return state.SkipWithError("the game failed on a later start");
    }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bench
