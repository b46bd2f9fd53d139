// png_check FILE WIDTH HEIGHT: exit 0 when the PNG has that size and looks like a
// drawn frame (at least kMinColours clearly distinct colours and no colour
// covering almost all of it), 1 otherwise with the reason.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {
constexpr int kMinColours = 8;
constexpr double kMaxShare = 0.8;  // of the most common colour
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &n, 3);
    if (!pixels) {
        std::fprintf(stderr, "png_check: cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    int result = 0;
    if (w != std::atoi(argv[2]) || h != std::atoi(argv[3])) {
        std::fprintf(stderr, "png_check: %s is %d x %d, expected %s x %s\n", argv[1], w, h, argv[2], argv[3]);
        result = 1;
    }
    // Colours counted at 4 bits a channel, so dithering and gradients do not inflate the count.
    std::map<int, long> counts;
    const long total = static_cast<long>(w) * h;
    for (long i = 0; i < total; ++i) {
        const unsigned char* p = pixels + i * 3;
        ++counts[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
    }
    long top = 0;
    for (auto& [colour, count] : counts) top = std::max(top, count);
    const double share = total ? static_cast<double>(top) / static_cast<double>(total) : 1.0;
    std::printf("png_check: %s %d x %d, %zu colours, the most common covers %.0f%%\n", argv[1], w, h, counts.size(),
                share * 100.0);
    if (static_cast<int>(counts.size()) < kMinColours || share > kMaxShare) {
        std::fprintf(stderr, "png_check: %s looks blank\n", argv[1]);
        result = 1;
    }
    stbi_image_free(pixels);
    return result;
}
