// A stand-in for the game that misbehaves as its scene says, for the soak's own
// tests: it takes the flags the soak passes and reads only --scene and --frames.
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    std::string scene;
    long frames = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--scene") == 0) scene = argv[i + 1];
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::stol(argv[i + 1]);
    }
    if (scene == "crashes") std::abort();
    if (scene == "hangs") std::this_thread::sleep_for(std::chrono::hours(1));
    if (scene == "fails") {
        std::fprintf(stderr, "misbehaving_game: cannot go on\n");
        return 3;
    }
    if (scene == "reports") std::fprintf(stderr, "==1==ERROR: AddressSanitizer: heap-use-after-free on address 0x1\n");
    static std::vector<char> held;
    if (scene == "grows") held.assign(size_t(frames) * 100 * 1024, 1);  // 100 KB a frame, every page touched
    std::printf("scene=%s frames=%ld\n", scene.c_str(), frames);
    return 0;
}
