/*
 * Turns UTF-8 into positioned glyphs, paragraph by paragraph. Shape decodes the text, picks one
 * CJK flavour for all of it and splits it at line feeds; ShapeParagraph then gives every code
 * point a bidi level, a script and a face, cuts a run wherever one of the three changes, and hands
 * each run to HarfBuzz. Indices count code points within the paragraph, and firstChar leads back
 * to the whole text. The one HarfBuzz buffer is reused for all runs, so a Shaper serves one call
 * at a time.
 */
#include "engine/text/internal/Shaper.h"

#include <fribidi.h>

namespace engine::text {

namespace {

bool IsNeutralScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

bool IsKana(char32_t c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF); }
bool IsHangul(char32_t c) { return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F); }

// A single kana anywhere settles on Japanese at once, even after hangul; hangul decides only when
// the scan finds no kana, and Chinese is the default.
CjkFlavour FlavourOf(const std::u32string& chars) {
    bool hangul = false;
    for (char32_t c : chars) {
        if (IsKana(c)) return CjkFlavour::Japanese;
        hangul = hangul || IsHangul(c);
    }
    return hangul ? CjkFlavour::Korean : CjkFlavour::Chinese;
}

// The language lets a font choose regional glyph forms; for Han it follows the flavour, so it
// agrees with the face Pick prefers.
hb_language_t LanguageOf(hb_script_t script, CjkFlavour flavour) {
    const char* tag = "en";
    switch (script) {
        case HB_SCRIPT_ARABIC: tag = "ar"; break;
        case HB_SCRIPT_CYRILLIC: tag = "ru"; break;
        case HB_SCRIPT_HIRAGANA:
        case HB_SCRIPT_KATAKANA: tag = "ja"; break;
        case HB_SCRIPT_HANGUL: tag = "ko"; break;
        case HB_SCRIPT_HAN:
            tag = flavour == CjkFlavour::Japanese ? "ja" : flavour == CjkFlavour::Korean ? "ko" : "zh-Hans";
            break;
        default: break;
    }
    return hb_language_from_string(tag, -1);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a sequence.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // Keeps the payload bits of the lead byte. For E2 82 AC that is 2; the loop then makes
        // 0x82 and finally 0x20AC, the euro sign.
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // A sequence cut off by the end of the string fails here, before the loop could read past
        // it.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            ok = (cb & 0xC0) == 0x80;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so decoding picks up again at the next valid lead byte.
            ++i;
            continue;
        }
        out.push_back(c);
        i += 1 + extra;
    }
    return out;
}

Shaper::Shaper(FontSet& fonts) : fonts_(fonts), buffer_(hb_buffer_create()) {}
Shaper::~Shaper() { hb_buffer_destroy(buffer_); }

void Shaper::Shape(std::string_view utf8, ShapedText& out) {
    out.paragraphs.clear();
    std::u32string all = DecodeUtf8(utf8);
    // Taken from the whole text, so a paragraph of Han alone still gets Japanese forms when
    // another paragraph has kana.
    const CjkFlavour flavour = FlavourOf(all);
    // There is at least one paragraph, so empty text yields one empty paragraph, and a trailing
    // line feed adds another.
    ShapedParagraph* p = &out.paragraphs.emplace_back();
    for (uint32_t i = 0; i < all.size(); ++i) {
        const char32_t c = all[i];
        if (c == U'\n') {
            p = &out.paragraphs.emplace_back();
            // The line feed itself belongs to no paragraph: in "ab\ncd" the second one starts at
            // 3.
            p->firstChar = i + 1;
            continue;
        }
        // Carriage returns and tabs would shape as missing glyphs; they read as a space.
        p->chars.push_back(c == U'\r' || c == U'\t' ? U' ' : c);
    }
    for (ShapedParagraph& para : out.paragraphs) ShapeParagraph(para, flavour);
}

void Shaper::ShapeParagraph(ShapedParagraph& p, CjkFlavour flavour) {
    const size_t n = p.chars.size();
    // Sized before the early return, so advances matches chars even in an empty paragraph.
    p.advances.assign(n, 0.f);
    p.runs.clear();
    if (n == 0) return;
    const auto* chars = reinterpret_cast<const FriBidiChar*>(p.chars.data());

    // Bidi levels (the paragraph's direction comes from its first strong letter).
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n, 0);
    fribidi_get_bidi_types(chars, static_cast<FriBidiStrIndex>(n), types.data());
    fribidi_get_bracket_types(chars, static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    // A result of 0 means failure; all levels then fall back to 0, plain left to right.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n),
                                            &direction, levels.data()) == 0)
        std::fill(levels.begin(), levels.end(), FriBidiLevel{0});

    // Scripts: spaces, digits and marks belong to the letters around them.
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(n);
    std::vector<bool> neutral(n);
    hb_script_t last = HB_SCRIPT_INVALID;
    for (size_t i = 0; i < n; ++i) {
        const hb_script_t s = hb_unicode_script(unicode, p.chars[i]);
        neutral[i] = IsNeutralScript(s);
        if (!neutral[i]) last = s;
        // Neutral characters take the script of the letter before them; those ahead of the first
        // letter stay invalid for the backward pass.
        scripts[i] = neutral[i] ? last : s;
    }
    // Used when nothing follows to borrow from: a paragraph of digits alone finds no letter and is
    // shaped as Latin.
    hb_script_t next = last == HB_SCRIPT_INVALID ? HB_SCRIPT_LATIN : last;
    for (size_t i = n; i-- > 0;) {
        if (!neutral[i]) next = scripts[i];
        // Leading neutrals take the script after them: in "1) Да" the digit, bracket and space
        // become Cyrillic.
        if (scripts[i] == HB_SCRIPT_INVALID) scripts[i] = next;
    }

    // Fonts: neutral characters stay in the font of the letter before them when it has them.
    std::vector<FaceId> faces(n);
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = p.chars[i];
        const bool mark = hb_unicode_general_category(unicode, c) == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK;
        // A mark keeps its base's face even if that font lacks it, because HarfBuzz can attach it
        // only within one run. The first character has nothing before it and goes through Pick.
        if (i > 0 && (mark || (neutral[i] && fonts_.Has(faces[i - 1], c))))
            faces[i] = faces[i - 1];
        else
            faces[i] = fonts_.Pick(scripts[i], flavour, c);
    }

    size_t start = 0;
    // Runs one step past the end so that the last run is closed as well.
    for (size_t i = 1; i <= n; ++i) {
        if (i < n && levels[i] == levels[start] && faces[i] == faces[start] && scripts[i] == scripts[start]) continue;
        ShapedRun& run = p.runs.emplace_back();
        run.face = faces[start];
        run.level = static_cast<uint8_t>(levels[start]);
        run.start = static_cast<uint32_t>(start);
        run.end = static_cast<uint32_t>(i);
        start = i;
        Face* face = fonts_.Get(run.face);
        // Without a font the run stays with no glyphs and its advances remain 0, so the runs still
        // cover the paragraph without gaps.
        if (!face) continue;

        hb_buffer_clear_contents(buffer_);
        // The whole paragraph is passed with the run as a window: HarfBuzz sees the neighbours, so
        // Arabic letters can join across a run border, and clusters come back as paragraph
        // indices.
        hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(p.chars.data()), static_cast<int>(n),
                            run.start, static_cast<int>(run.end - run.start));
        hb_buffer_set_direction(buffer_, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer_, scripts[run.start]);
        hb_buffer_set_language(buffer_, LanguageOf(scripts[run.start], flavour));
        hb_shape(face->hb, buffer_, nullptr, 0);
        ++runsShaped_;

        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
        const float em = 1.f / face->unitsPerEm;
        run.glyphs.resize(count);
        for (unsigned g = 0; g < count; ++g) {
            ShapedGlyph& out = run.glyphs[g];
            out.glyphId = info[g].codepoint;
            out.cluster = info[g].cluster;
            out.advance = static_cast<float>(pos[g].x_advance) * em;
            out.xOffset = static_cast<float>(pos[g].x_offset) * em;
            out.yOffset = static_cast<float>(pos[g].y_offset) * em;
            // A cluster's full width lands on its first code point: an "fi" ligature 0.6 em wide
            // gives f 0.6 and i 0. Several glyphs of one cluster add up.
            if (out.cluster < n) p.advances[out.cluster] += out.advance;
        }
    }
}

}  // namespace engine::text
