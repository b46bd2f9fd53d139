// Text from outside echoed in messages: quoted, bounded, and never raw control
// bytes or broken UTF-8 on the terminal or in the log.
#include "engine/core/Log.h"
#include "engine/core/Untrusted.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

bool HasRawControlOrBrokenUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F || (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xA0)) return true;
        if (c >= 0x80 && QuoteUntrusted(s.substr(i, 4), 8).find("\\x") == 1) return true;
    }
    return false;
}

TEST(Untrusted, QuotesEscapeAndBound) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"Door", "\"Door\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"\x1b[31mred", "\"\\x1B[31mred\""},
        {"a\nb\tc\r", "\"a\\nb\\tc\\r\""},
        {"\x7f", "\"\\x7F\""},
        {"Дверь 门", "\"Дверь 门\""},                // whole UTF-8 stays
        {"bad\xff\xfe", "\"bad\\xFF\\xFE\""},         // bytes that are no UTF-8
        {"cut\xd0", "\"cut\\xD0\""},                   // a sequence cut short
        {"\xc0\xaf", "\"\\xC0\\xAF\""},                // an overlong slash
        {"\xed\xa0\x80", "\"\\xED\\xA0\\x80\""},       // a lone surrogate
        {"\xc2\x9b" "2J", "\"\\u009B2J\""},             // a C1 control, a terminal command in one character
        {std::string(100, 'k'), "\"" + std::string(80, 'k') + "...\""},
    };
    for (const Case& c : cases) EXPECT_EQ(QuoteUntrusted(c.in), c.out) << c.in;
}

TEST(Untrusted, TheLogNeverCarriesRawControlBytesOrEndlessLines) {
    testsupport::LogCapture log;
    Log::Error("scene \x1b]0;owned\x07 \xff" + std::string(1 << 20, 'x'));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_FALSE(HasRawControlOrBrokenUtf8(log.errors[0])) << log.errors[0].substr(0, 80);
    EXPECT_LT(log.errors[0].size(), 5000u);
    EXPECT_NE(log.errors[0].find("\\x1B]0;owned\\x07"), std::string::npos);
}

TEST(Untrusted, ALoadErrorEchoingAHugeOrHostileKeyStaysOneShortLine) {
    testsupport::TempDir content;
    Resources resources(content.path());
    // Written as JSON escapes: the files themselves may not carry raw control bytes.
    for (const std::string& key : {std::string(50 << 20, 'k'), std::string("\\u001b[2J\\u001b[H"), std::string("\\u0007\\u009b")}) {
        const std::string scene = "{\"objects\":[{\"name\":\"A\",\"" + key + "\":1}]}";
        auto parsed = Prefab::ParseSceneText(scene, "hostile.json", "hostile", resources);
        ASSERT_FALSE(parsed);
        EXPECT_LT(parsed.error().size(), 400u);
        EXPECT_FALSE(HasRawControlOrBrokenUtf8(parsed.error())) << parsed.error();
        EXPECT_NE(parsed.error().find("unknown key"), std::string::npos) << parsed.error();
    }
}

}  // namespace
