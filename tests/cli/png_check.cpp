// Checks on screenshots, exit 0 when they hold and 1 with the reason otherwise.
//
//   png_check FILE WIDTH HEIGHT
//       the PNG has that size and looks like a drawn frame: at least kMinColours
//       clearly distinct colours and no colour covering almost all of it.
//   png_check --compare A B same|differ X0 Y0 X1 Y1 [same|differ ...]
//       two PNGs of one size agree in every "same" region (no pixel off by more
//       than kTolerance) and disagree in every "differ" region (at least
//       kMinChanged pixels off). Regions are pixels from the top-left, as image
//       viewers show them, X1 and Y1 excluded.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kMinColours = 8;
constexpr double kMaxShare = 0.8;  // of the most common colour
constexpr int kTolerance = 24;     // per channel, out of 255
constexpr long kMinChanged = 20;   // pixels: a few glyph strokes

struct Image {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    const unsigned char* at(int x, int y) const { return pixels.get() + (static_cast<long>(y) * width + x) * 3; }
};

bool Load(const char* file, Image& image) {
    int n = 0;
    image.pixels.reset(stbi_load(file, &image.width, &image.height, &n, 3));
    if (!image.pixels) std::fprintf(stderr, "png_check: cannot read %s: %s\n", file, stbi_failure_reason());
    return image.pixels != nullptr;
}

int CheckFrame(const char* file, int width, int height) {
    Image image;
    if (!Load(file, image)) return 1;
    int result = 0;
    if (image.width != width || image.height != height) {
        std::fprintf(stderr, "png_check: %s is %d x %d, expected %d x %d\n", file, image.width, image.height, width, height);
        result = 1;
    }
    // Colours counted at 4 bits a channel, so dithering and gradients do not inflate the count.
    std::map<int, long> counts;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.at(x, y);
            ++counts[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
        }
    long top = 0;
    for (auto& [colour, count] : counts) top = std::max(top, count);
    const long total = static_cast<long>(image.width) * image.height;
    const double share = total ? static_cast<double>(top) / static_cast<double>(total) : 1.0;
    std::printf("png_check: %s %d x %d, %zu colours, the most common covers %.0f%%\n", file, image.width, image.height,
                counts.size(), share * 100.0);
    if (static_cast<int>(counts.size()) < kMinColours || share > kMaxShare) {
        std::fprintf(stderr, "png_check: %s looks blank\n", file);
        result = 1;
    }
    return result;
}

long ChangedPixels(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
    long changed = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, a.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, a.width); ++x) {
            const unsigned char *p = a.at(x, y), *q = b.at(x, y);
            for (int c = 0; c < 3; ++c)
                if (std::abs(p[c] - q[c]) > kTolerance) {
                    ++changed;
                    break;
                }
        }
    return changed;
}

int Compare(int argc, char** argv) {
    Image a, b;
    if (!Load(argv[2], a) || !Load(argv[3], b)) return 1;
    if (a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "png_check: %s and %s differ in size\n", argv[2], argv[3]);
        return 1;
    }
    int result = 0;
    for (int i = 4; i + 4 < argc; i += 5) {
        const bool same = std::strcmp(argv[i], "same") == 0;
        const int x0 = std::atoi(argv[i + 1]), y0 = std::atoi(argv[i + 2]);
        const int x1 = std::atoi(argv[i + 3]), y1 = std::atoi(argv[i + 4]);
        const long changed = ChangedPixels(a, b, x0, y0, x1, y1);
        const bool ok = same ? changed == 0 : changed >= kMinChanged;
        std::printf("png_check: %s %d %d %d %d: %ld pixels changed%s\n", argv[i], x0, y0, x1, y1, changed,
                    ok ? "" : "  <-- wrong");
        if (!ok) result = 1;
    }
    return result;
}

bool RegionsWellFormed(int argc, char** argv) {
    if (argc < 9 || (argc - 4) % 5 != 0) return false;
    for (int i = 4; i < argc; i += 5)
        if (std::strcmp(argv[i], "same") != 0 && std::strcmp(argv[i], "differ") != 0) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--compare") == 0) {
        if (!RegionsWellFormed(argc, argv)) {
            std::fprintf(stderr, "usage: png_check --compare A B same|differ X0 Y0 X1 Y1 [...]\n");
            return 2;
        }
        return Compare(argc, argv);
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT | --compare A B same|differ X0 Y0 X1 Y1 [...]\n");
        return 2;
    }
    return CheckFrame(argv[1], std::atoi(argv[2]), std::atoi(argv[3]));
}
