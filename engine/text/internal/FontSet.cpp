/*
 * Opens font files on demand and chooses, per code point, which of them draws it. Pick builds a
 * preference chain from the script and walks it with Has, which goes through Get, so asking about
 * a face is what opens it. Each opened face lives in its slot as a FreeType face and a HarfBuzz
 * font over the same file, and both are kept until the set is destroyed. A failed open is
 * remembered in the slot, so later requests get null without touching the disk again.
 */
#include "engine/text/internal/FontSet.h"

#include "engine/core/Log.h"

#include <initializer_list>

namespace engine::text {

namespace {

struct FaceFile {
    const char* name;
    const char* file;
    unsigned index;  // face inside a collection
};

// Indexed by FaceId.
constexpr FaceFile kFiles[kFaceCount] = {
    {"NotoSans", "NotoSans-Regular.ttf", 0},
    {"NotoSansArabic", "NotoSansArabic-Regular.ttf", 0},
    {"NotoSansCJKsc", "NotoSansCJK-Regular.ttc", 2},
    {"NotoSansCJKjp", "NotoSansCJK-Regular.ttc", 0},
    {"NotoSansCJKkr", "NotoSansCJK-Regular.ttc", 1},
    {"DejaVuSans", "DejaVuSans.ttf", 0},
};

// Bopomofo counts as CJK here, so it takes the CJK chain and, like Han, has its first face chosen
// by flavour.
bool IsCjkScript(hb_script_t s) {
    return s == HB_SCRIPT_HAN || s == HB_SCRIPT_HIRAGANA || s == HB_SCRIPT_KATAKANA || s == HB_SCRIPT_HANGUL ||
           s == HB_SCRIPT_BOPOMOFO;
}

// Kana and hangul name their own face whatever the flavour; for the rest the flavour decides,
// including the non-CJK scripts that Pick passes in for the end of its chain.
FaceId CjkFace(hb_script_t script, CjkFlavour flavour) {
    if (script == HB_SCRIPT_HIRAGANA || script == HB_SCRIPT_KATAKANA) return FaceId::CjkJP;
    if (script == HB_SCRIPT_HANGUL) return FaceId::CjkKR;
    switch (flavour) {
        case CjkFlavour::Japanese: return FaceId::CjkJP;
        case CjkFlavour::Korean: return FaceId::CjkKR;
        case CjkFlavour::Chinese: break;
    }
    return FaceId::CjkSC;
}

}  // namespace

FontSet::FontSet(std::vector<std::filesystem::path> dirs) : dirs_(std::move(dirs)) {
    if (FT_Init_FreeType(&library_) != 0) {
        // With a null library Open refuses every face, so Get returns null and Pick ends at Count
        // instead of calling into FreeType.
        library_ = nullptr;
        Log::Error("text: FreeType did not start; no text will be drawn");
    }
}

FontSet::~FontSet() {
    for (Slot& s : slots_) {
        if (s.face.hb) hb_font_destroy(s.face.hb);
        if (s.hbFace) hb_face_destroy(s.hbFace);
        if (s.blob) hb_blob_destroy(s.blob);
        if (s.face.ft) FT_Done_Face(s.face.ft);
    }
    // Comes after the loop because shutting the library down also frees its remaining faces, which
    // would leave the slots with dangling pointers.
    if (library_) FT_Done_FreeType(library_);
}

const char* FontSet::Name(FaceId id) { return id == FaceId::Count ? "none" : kFiles[Index(id)].name; }

Face* FontSet::Get(FaceId id) {
    if (id == FaceId::Count) return nullptr;
    Slot& slot = slots_[Index(id)];
    if (!slot.tried) {
        // Set before the attempt so that a failure is final: the warning is logged once and the
        // directories are not searched again for every character.
        slot.tried = true;
        if (!Open(id, slot)) {
            std::string where;
            for (const auto& d : dirs_) where += (where.empty() ? "" : ", ") + d.string();
            Log::Warning(std::string("text: font \"") + kFiles[Index(id)].file + "\" (face " +
                         std::to_string(kFiles[Index(id)].index) + ") could not be opened from [" + where +
                         "]; its glyphs fall back to the next font in the chain");
        }
    }
    // The HarfBuzz font marks the slot as open, since Open fills it only after both libraries have
    // accepted the file.
    return slot.face.hb ? &slot.face : nullptr;
}

bool FontSet::Open(FaceId id, Slot& slot) {
    if (!library_) return false;
    const FaceFile& f = kFiles[Index(id)];
    for (const auto& dir : dirs_) {
        const std::filesystem::path path = dir / f.file;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        FT_Face ft = nullptr;
        // A file FreeType rejects does not end the search; a later directory may hold a usable
        // copy.
        if (FT_New_Face(library_, path.c_str(), static_cast<FT_Long>(f.index), &ft) != 0) continue;
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
        if (!blob) {
            // The slot is still untouched here, so the FreeType face must be released by hand; the
            // destructor would never see it.
            FT_Done_Face(ft);
            continue;
        }
        slot.blob = blob;
        slot.hbFace = hb_face_create(blob, f.index);
        slot.face.hb = hb_font_create(slot.hbFace);
        // A new HarfBuzz font is scaled to its units per em, so dividing its positions by this
        // value gives ems.
        slot.face.unitsPerEm = static_cast<float>(hb_face_get_upem(slot.hbFace));
        slot.face.ft = ft;
        return true;
    }
    return false;
}

bool FontSet::Has(FaceId id, uint32_t codepoint) {
    Face* face = Get(id);
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the font's missing-glyph box, so it does not count as having the character.
    return face && hb_font_get_nominal_glyph(face->hb, codepoint, &glyph) && glyph != 0;
}

FaceId FontSet::Pick(hb_script_t script, CjkFlavour flavour, uint32_t codepoint) {
    // Room for each face once; the longest chain, the CJK one, uses five of the six places.
    FaceId chain[kFaceCount];
    size_t n = 0;
    auto add = [&](std::initializer_list<FaceId> ids) {
        for (FaceId id : ids) chain[n++] = id;
    };
    if (script == HB_SCRIPT_ARABIC) {
        add({FaceId::NotoSansArabic, FaceId::DejaVuSans, FaceId::NotoSans});
    } else if (IsCjkScript(script)) {
        const FaceId first = CjkFace(script, flavour);
        chain[n++] = first;
        for (FaceId other : {FaceId::CjkSC, FaceId::CjkJP, FaceId::CjkKR})
            if (other != first) chain[n++] = other;
        add({FaceId::NotoSans, FaceId::DejaVuSans});
    } else {
        // Latin, Cyrillic and the shared punctuation; the CJK face last, for
        // full-width signs, so Latin text never opens the large collection.
        add({FaceId::NotoSans, FaceId::DejaVuSans, CjkFace(script, flavour)});
    }
    for (size_t i = 0; i < n; ++i)
        if (Has(chain[i], codepoint)) return chain[i];
    // Nothing has the character, so settle for a font that opens and let it show its missing-glyph
    // box.
    for (size_t i = 0; i < n; ++i)
        if (Get(chain[i])) return chain[i];
    return FaceId::Count;
}

LineMetrics FontSet::lineMetrics() {
    if (metricsKnown_) return metrics_;
    for (FaceId id : {FaceId::NotoSans, FaceId::DejaVuSans, FaceId::NotoSansArabic, FaceId::CjkSC}) {
        Face* face = Get(id);
        if (!face) continue;
        hb_font_extents_t e{};
        hb_font_get_h_extents(face->hb, &e);
        metrics_.ascent = static_cast<float>(e.ascender) / face->unitsPerEm;
        // HarfBuzz gives the descender as a negative number below the baseline, so subtracting it
        // adds its depth: 1000 - (-300) + 0 at 1000 units per em is 1.3.
        metrics_.lineHeight = static_cast<float>(e.ascender - e.descender + e.line_gap) / face->unitsPerEm;
        break;
    }
    // Set even when no font opened; the defaults of LineMetrics then stand for good.
    metricsKnown_ = true;
    return metrics_;
}

}  // namespace engine::text
