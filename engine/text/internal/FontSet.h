#pragma once
// The fonts text is set in, opened lazily (the CJK collection is large and most
// texts never need it), and the fallback chain that picks one per code point.
// Engine-internal: FreeType and HarfBuzz types live here, never in public headers.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::text {

enum class FaceId : uint8_t { NotoSans, NotoSansArabic, CjkSC, CjkJP, CjkKR, DejaVuSans, Count };
constexpr size_t kFaceCount = static_cast<size_t>(FaceId::Count);

struct Face {
    hb_font_t* hb = nullptr;  // shapes in font units (scale = units per em)
    FT_Face ft = nullptr;     // rasterises
    float unitsPerEm = 1000.f;
    int ftPixelSize = 0;      // the size FreeType was last set to
};

// Line metrics in ems, taken from the first font that opened.
struct LineMetrics {
    float ascent = 0.8f;
    float lineHeight = 1.2f;
};

// Which CJK face Han characters use: Japanese text (with kana) and Korean text
// (with hangul) keep their own glyph forms.
enum class CjkFlavour : uint8_t { Chinese, Japanese, Korean };

class FontSet {
public:
    explicit FontSet(std::vector<std::filesystem::path> dirs);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Opens the face on first use; null (after one warning) when its file is missing or broken.
    Face* Get(FaceId id);
    bool IsOpen(FaceId id) const { return slots_[Index(id)].face.hb != nullptr; }
    bool Has(FaceId id, uint32_t codepoint);
    // The first face along the chain for this script that has the code point;
    // the first face that opens at all when none has it; Count when no font opened.
    FaceId Pick(hb_script_t script, CjkFlavour flavour, uint32_t codepoint);
    LineMetrics lineMetrics();
    static const char* Name(FaceId id);

private:
    struct Slot {
        Face face;
        hb_blob_t* blob = nullptr;
        hb_face_t* hbFace = nullptr;
        bool tried = false;
    };
    static size_t Index(FaceId id) { return static_cast<size_t>(id); }
    bool Open(FaceId id, Slot& slot);

    std::vector<std::filesystem::path> dirs_;
    FT_Library library_ = nullptr;
    std::array<Slot, kFaceCount> slots_{};
    bool metricsKnown_ = false;
    LineMetrics metrics_;
};

}  // namespace engine::text
