// The two text tables: English base, the language each one settles on, filling
// once per run, and every language file the game ships being whole.
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "game/core/VariblesGlobal.h"
#include "game/text/LangFiles.h"
#include "game/text/VariblesGlobalText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;
using testsupport::LogCapture;

const fs::path kFixtures = fs::path(OLDHOUSE_TEST_DATA) / "lang";

// Brings the tables back to the state before a first fill, including the language each one
// recorded. The player's pick in VariblesGlobal is left alone, so callers set that themselves.
void ClearTables() {
    ClearTextTables();
    VariblesGlobalText::SelectLanguage.clear();
    VariblesGlobalTextConst::SelectLanguage.clear();
    VariblesGlobalTextOwn::SelectLanguage.clear();
}

class TextTablesTest : public ::testing::Test {
protected:
    // The content root is shared by the whole process. Without this reset, a test that points it
    // at its own folder would make later ones read from there.
    void TearDown() override { LangFiles::SetContentRoot(engine::WorldOptions::DefaultContentRoot()); }
    // Both tables filled as a fresh run would, on a device of this language.
    static void FillBoth(const std::string& picked, const std::string& device) {
        // The pick goes before the fill because _Initialization reads it then. A picked language
        // wins over the device's: Slovak on a German device gives Slovak.
        VariblesGlobal::SelectLanguage = picked;
        engine::Application::OverrideSystemLanguage(device);
        ClearTables();
        VariblesGlobalText::_Initialization();
        VariblesGlobalTextConst::_Initialization();
    }
    // Only the table named by its folder, so one table's files cannot fail the other's case.
    static const std::string& FillOne(std::string_view table, const std::string& picked) {
        // The device language is not set here: callers always pass a language, and a pick decides
        // before the device is asked.
        VariblesGlobal::SelectLanguage = picked;
        ClearTables();
        // The folder name identifies the table. A name matching neither this one nor the next
        // falls through to VariblesGlobalTextConst, so a new table needs a branch of its own.
        if (table == VariblesGlobalText::Folder) {
            VariblesGlobalText::_Initialization();
            return VariblesGlobalText::SelectLanguage;
        }
        if (table == VariblesGlobalTextOwn::Folder) {
            VariblesGlobalTextOwn::_Initialization();
            return VariblesGlobalTextOwn::SelectLanguage;
        }
        VariblesGlobalTextConst::_Initialization();
        return VariblesGlobalTextConst::SelectLanguage;
    }
};

// ---------------------------------------------------------------- every shipped language

struct LanguageCase {
    // Both views point at text held elsewhere, the tables' Folder and Languages constants, so a
    // case must not be built from a temporary string.
    std::string_view table;
    std::string_view language;
};
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.table << "/" << c.language; }

// Builds one case per table and language. English is added by hand for the three tables and the
// Languages lists supply the rest. The pair becomes the test's name and GoogleTest rejects
// duplicates, so a list must neither contain English nor repeat a language.
std::vector<LanguageCase> ShippedLanguages() {
    std::vector<LanguageCase> cases;
    for (std::string_view table : {VariblesGlobalText::Folder, VariblesGlobalTextConst::Folder, VariblesGlobalTextOwn::Folder})
        cases.push_back({table, "English"});
    for (std::string_view language : VariblesGlobalTextOwn::Languages)
        cases.push_back({VariblesGlobalTextOwn::Folder, language});
    for (std::string_view language : VariblesGlobalText::Languages)
        cases.push_back({VariblesGlobalText::Folder, language});
    for (std::string_view language : VariblesGlobalTextConst::Languages)
        cases.push_back({VariblesGlobalTextConst::Folder, language});
    return cases;
}

class LanguageFile : public TextTablesTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageFile, FillsItsTableWithoutAComplaintAndIsReallyTranslated) {
    const auto& [table, language] = GetParam();
    {
        // The capture lives in its own block, so it covers the fill alone and not the direct file
        // reads further down.
        LogCapture log;
        EXPECT_EQ(FillOne(table, std::string(language)), language);
        // front() is evaluated only when the check fails, which is exactly when the list has an
        // entry.
        EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
    }
    // English is the base that the others are measured against, so comparing it with itself would
    // count every text as untranslated.
    if (language == "English") return;

    // A copy of English passes every shape check; most texts must differ.
    std::vector<std::string> problems;
    // The files are read directly because the filled table holds one language at a time, and the
    // count needs English and the translation side by side.
    const auto base = LangFiles::ReadBase(LangFiles::PathOf(table, "English"), problems);
    ASSERT_TRUE(base);
    const LangTexts& english = *base;
    // ReadOver starts from English and replaces what the translation gets right, so the result has
    // the same list length and the same keys. The index and at() in the loops below rely on that.
    const LangTexts translated = LangFiles::ReadOver(english, LangFiles::PathOf(table, language), problems);
    std::size_t same = 0, total = english.list.size() + english.named.size();
    // The comparison adds 1 for a text equal to its English one and 0 otherwise.
    for (std::size_t i = 0; i < english.list.size(); ++i) same += english.list[i] == translated.list[i];
    for (const auto& [key, text] : english.named) same += text == translated.named.at(key);
    // Fewer than half may match English: of 100 texts, 49 equal ones pass (98 < 100) and 50 fail
    // (100 < 100 is false). Some matches are normal, such as names or words both languages share.
    EXPECT_LT(same * 2, total) << same << " of " << total << " texts are still English";
}

// Test names may hold letters, digits and underscores only, so folder and language names have to
// keep to those.
INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFile, ::testing::ValuesIn(ShippedLanguages()), [](const auto& info) {
    return std::string(info.param.table) + "_" + std::string(info.param.language);
});

// ---------------------------------------------------------------- English base

TEST_F(TextTablesTest, EnglishBaseHoldsTheGamesOwnTexts) {
    // The device is Russian on purpose: English texts can then only come from the pick.
    FillBoth("English", "Russian");
    const struct {
        // A reference to the table's own entry, not a copy. The "-" rows show what slots past the
        // end of a list hold: the older list ends at _T[3] and the newer at _T[60], so _T[4] and
        // _T[61] read as dashes.
        const std::string& actual;
        const char* expected;
    } cases[] = {
        {VariblesGlobalText::Text1, "No more bullets."},
        {VariblesGlobalText::Text12, "You need something sharp to break the safe. \nA screwdriver will do."},
        {VariblesGlobalText::Text44, "You need a hammer and nails ,\n to retair the ladder."},
        {VariblesGlobalText::Text101, "Ladder"},
        {VariblesGlobalText::Text103, "Gift"},
        {VariblesGlobalText::Text118, "You are dead!"},
        {VariblesGlobalText::TextHell3, "Granny: 'What are you waiting for? Let's have at him!"},
        {VariblesGlobalText::NO_translate1,
         "The world is a dangerous place to live, \nnot because of the people who are evil,\n but because of the "
         "people who don't \ndo anything about it."},
        {VariblesGlobalText::_T[3], "The secret is hidden in the pumpkins! Find and break all the pumpkins!"},
        {VariblesGlobalText::_T[4], "-"},
        {VariblesGlobalText::_T[200], "-"},
        {VariblesGlobalTextConst::_T[0], "Need a shovel"},
        {VariblesGlobalTextConst::_T[20], "Loading"},
        {VariblesGlobalTextConst::_T[60], "Graphics settings"},
        {VariblesGlobalTextConst::_T[61], "-"},
        {VariblesGlobalTextConst::_T[200], "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// ---------------------------------------------------------------- which language each table takes

TEST_F(TextTablesTest, EachTableSettlesOnItsOwnLanguage) {
    const struct {
        const char* name;
        const char* picked;
        const char* device;
        // The language a table records, which is the one asked for even if the table has no texts
        // in it: French is recorded by the older table while its texts stay English.
        const char* olderLanguage;
        bool olderTranslated;  // Text1 is no longer the English one
        const char* newerLanguage;
        // Entry 19 tells the newer table's language apart: "Jouer" for French, "Play" for Slovak,
        // which that table lacks and so shows in English.
        const char* newerPlay;  // entry 19
    } cases[] = {
        {"traditional Chinese device", "", "ChineseTraditional", "Chinese", true, "Chinese", "开始游戏"},
        {"simplified Chinese device", "", "ChineseSimplified", "Chinese", true, "Chinese", "开始游戏"},
        {"English picked on a Russian device", "English", "Russian", "English", false, "English", "Play"},
        {"French device", "", "French", "French", false, "French", "Jouer"},
        {"Slovak picked on a German device", "Slovak", "German", "Slovak", true, "Slovak", "Play"},
        {"unknown device language", "", "Unknown", "Unknown", false, "Unknown", "Play"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // FillBoth clears the tables first. Without that, the second case would still see the
        // first one's texts, since a filled table is not filled again.
        FillBoth(c.picked, c.device);
        EXPECT_EQ(VariblesGlobalText::SelectLanguage, c.olderLanguage);
        // Both sides are booleans, so the check fails in either direction: a translation that is
        // missing and one that should not be there.
        EXPECT_EQ(VariblesGlobalText::Text1 != "No more bullets.", c.olderTranslated) << VariblesGlobalText::Text1;
        EXPECT_EQ(VariblesGlobalTextConst::SelectLanguage, c.newerLanguage);
        EXPECT_EQ(VariblesGlobalTextConst::_T[19], c.newerPlay);
    }
}

TEST_F(TextTablesTest, ASecondInitializationKeepsTheTextsUntilTheFlagsAreCleared) {
    FillBoth("English", "English");
    // The marker is a text no file contains, so a refill of the table would be sure to overwrite
    // it.
    VariblesGlobalText::Text12 = "read by a scene";
    VariblesGlobalTextConst::_T[5] = "read by a scene";
    // The pick changes while the tables still count as filled, so the calls below must ignore it
    // and keep English.
    VariblesGlobal::SelectLanguage = "Russian";

    VariblesGlobalText::_Initialization();
    VariblesGlobalTextConst::_Initialization();
    EXPECT_EQ(VariblesGlobalText::Text12, "read by a scene");
    EXPECT_EQ(VariblesGlobalTextConst::_T[5], "read by a scene");
    EXPECT_EQ(VariblesGlobalTextConst::SelectLanguage, "English");

    // A language switch clears the flags; the next start refills.
    ClearTables();
    VariblesGlobalTextConst::_Initialization();
    EXPECT_EQ(VariblesGlobalTextConst::SelectLanguage, "Russian");
    // The marker written to this entry is gone and the Russian text stands in its place, so the
    // refill covered the entry and did not just record the new language.
    EXPECT_EQ(VariblesGlobalTextConst::_T[5], "Нужна доска");
}

// ---------------------------------------------------------------- bad files

TEST_F(TextTablesTest, ABadTranslationIsNamedAndEachBadTextStaysEnglish) {
    std::vector<std::string> problems;
    const auto base = LangFiles::ReadBase(LangFiles::PathOf(VariblesGlobalText::Folder, "English"), problems);
    // The English base has to be free of problems, or its own complaints could be mistaken for
    // those of the fixtures.
    ASSERT_TRUE(base && problems.empty());
    const LangTexts& english = *base;
    const struct {
        const char* file;
        // Matched as parts of a line, so the wording around them may change without breaking the
        // test.
        std::vector<std::string> complaints;                     // each in one problem line, with the file name
        std::vector<std::pair<std::string, std::string>> named;  // field -> text after the overlay
        // One bad entry costs that entry alone, as in mixed_fields.json, where the second stays
        // English between three German ones. A list of the wrong length is dropped whole, because
        // its entries can no longer be matched to English by position: with 2 of 4 texts, all four
        // stay English.
        std::vector<std::string> list;                           // "_T" after the overlay; empty: English
    } cases[] = {
        {"truncated.json", {"not valid UTF-8 JSON (stops making sense at byte", "); keeping English"}, {{"Text19", "Workbench"}}, {}},
        {"not_an_object.json", {"expected an object of texts, found array"}, {{"Text19", "Workbench"}}, {}},
        {"short_list.json", {"\"_T\": expected a list of 4 texts as in English, found 2 entries"}, {}, {}},
        {"mixed_fields.json",
         {"\"Text12\": expected 1 line break(s) as in English, found 0; keeping English",
          "\"Text17\": expected a text, found number", "\"Text1\": missing; keeping English",
          "\"Text999\": English has no such field", "\"_T\"[1]: expected 0 line break(s)"},
         {{"Text12", english.named.at("Text12")},
          {"Text17", "You need a turnscrew."},
          {"Text1", "No more bullets."},
          {"Text19", "Werkbank"},
          {"Text36", "Angeln\n gegangen"}},
         {"eins", english.list[1], "drei", "vier"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The reader adds to the vector it is given, so lines from the file before would otherwise
        // satisfy this file's checks.
        problems.clear();
        const LangTexts over = LangFiles::ReadOver(english, kFixtures / c.file, problems);
        for (const auto& complaint : c.complaints)
            EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                    [&](const std::string& p) {
                                        // The complaint and the file name must be in the same
                                        // line, so that a line read alone in a log still says
                                        // where to look.
                                        return p.find(complaint) != std::string::npos &&
                                               p.find(c.file) != std::string::npos;
                                    }))
                << "no line says " << complaint;
        // Equal sizes show both that nothing was lost and that a foreign field such as Text999 did
        // not get in.
        EXPECT_EQ(over.named.size(), english.named.size()) << "only English fields are kept";
        for (const auto& [field, text] : c.named) EXPECT_EQ(over.named.at(field), text) << field;
        EXPECT_EQ(over.list, c.list.empty() ? english.list : c.list);
    }
}

TEST_F(TextTablesTest, ABrokenLanguageFileLeavesTheTableEnglishWithOneLine) {
    // A content folder whose German file is cut short.
    // Named per process: the release and sanitizer runs may share the machine.
    const fs::path root = fs::temp_directory_path() / ("oldhouse-lang-" + std::to_string(::getpid()));
    const fs::path folder = root / "lang" / std::string(VariblesGlobalTextConst::Folder);
    // A run that was cut off may have left a folder under the same process number, and copy_file
    // fails when its target exists.
    fs::remove_all(root);
    fs::create_directories(folder);
    // PathOf answers for the content root in force, so this copy has to come before
    // SetContentRoot, which would turn the source into the empty new folder.
    fs::copy_file(LangFiles::PathOf(VariblesGlobalTextConst::Folder, "English"), folder / "English.json");
    fs::copy_file(kFixtures / "truncated.json", folder / "German.json");
    LangFiles::SetContentRoot(root);

    LogCapture log;
    VariblesGlobal::SelectLanguage = "German";
    VariblesGlobalTextConst::_Initialization();
    // The texts are in memory by now. Cleaning up before the checks also means that a failed
    // ASSERT, which leaves the function, cannot leave the folder behind.
    fs::remove_all(root);

    // The table records German although the file could not be used, so it does not try another
    // language in its place.
    EXPECT_EQ(VariblesGlobalTextConst::SelectLanguage, "German");
    EXPECT_EQ(VariblesGlobalTextConst::_T[0], "Need a shovel");
    EXPECT_EQ(VariblesGlobalTextConst::_T[60], "Graphics settings");
    // A file that cannot be parsed is reported once as a whole and not once for every text that
    // stays English.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("German.json"), std::string::npos) << log.warnings[0];
}

// Numbers past a double, whole numbers past 64 bits and nesting past any stack
// once threw out of the reader (or overflowed it): each is one line at its place.
TEST_F(TextTablesTest, ATableWithNumbersOrNestingNoReaderHoldsIsOneLineAtItsPlace) {
    testsupport::TempDir dir;
    // 1e400 is beyond the largest double, about 1.8e308. The second number has 30 digits where 64
    // bits hold at most 20. The last text nests 100000 arrays, which a reader calling itself per
    // level could not survive.
    const std::string cases[] = {"{\"_T\": [\"a\"],\n \"x\": 1e400}", "{\"x\": 123456789012345678901234567890}",
                                 "{\"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}"};
    for (const std::string& text : cases) {
        dir.Write("English.json", text);
        std::vector<std::string> problems;
        // A broken base gives no value at all, unlike a broken translation: there is nothing
        // beneath it to fall back on.
        EXPECT_FALSE(LangFiles::ReadBase(dir.path() / "English.json", problems).has_value());
        ASSERT_EQ(problems.size(), 1u);
        // The colon after the name matters: it is where the position in the file follows.
        EXPECT_NE(problems[0].find("English.json:"), std::string::npos) << problems[0];
        // The nested case is over 200000 characters long, so this bound fails if a message quotes
        // the input in full.
        EXPECT_LT(problems[0].size(), 400u);
    }
}

TEST_F(TextTablesTest, AMissingEnglishFileShowsDashesInsteadOfCrashing) {
    // The folder does not exist, so English is missing as well as German.
    LangFiles::SetContentRoot(kFixtures / "nowhere");
    LogCapture log;
    FillBoth("German", "German");
    EXPECT_EQ(VariblesGlobalText::Text1, "-");
    EXPECT_EQ(VariblesGlobalText::_T[0], "-");
    EXPECT_EQ(VariblesGlobalTextConst::_T[0], "-");
    // Without a base the German files bring no complaints of their own, so the two fills leave two
    // lines and not four.
    ASSERT_EQ(log.warnings.size(), 2u) << "one line per table";
    EXPECT_NE(log.warnings[0].find("English.json"), std::string::npos) << log.warnings[0];
}

// ---------------------------------------------------------------- our own table

TEST_F(TextTablesTest, OurOwnTableSpeaksEveryLanguageTheOtherTwoShareOut) {
    const struct {
        const char* picked;
        const char* device;
        const char* language;
        const char* chapter1;
    } cases[] = {
        {"", "French", "French", "CHAPITRE 1"},      // the older table has no French
        {"Slovak", "German", "Slovak", "KAPITOLA 1"}, // the newer table has no Slovak
        {"", "ChineseTraditional", "Chinese", "第一章"},
        {"English", "Arabic", "English", "CHAPTER 1"},
        {"", "Unknown", "Unknown", "CHAPTER 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        // These steps are spelled out because FillBoth would also fill the other two tables, while
        // here nothing may be filled before the first Get.
        VariblesGlobal::SelectLanguage = c.picked;
        engine::Application::OverrideSystemLanguage(c.device);
        ClearTables();
        EXPECT_EQ(VariblesGlobalTextOwn::Get("Chapter1"), c.chapter1) << "fills itself on first read";
        // Checked after Get, because ClearTables has emptied the recorded language and the fill
        // done by Get sets it again.
        EXPECT_EQ(VariblesGlobalTextOwn::SelectLanguage, c.language);
        EXPECT_EQ(VariblesGlobalTextOwn::Get("NoSuchKey"), "-");
    }
    // The override is process-wide, so it is lifted for whatever test runs next.
    engine::Application::OverrideSystemLanguage(std::nullopt);
}

TEST_F(TextTablesTest, OurOwnTableTakesItsKeysFromEnglishAndHoldsTranslationsToThem) {
    const fs::path root = fs::temp_directory_path() / ("oldhouse-own-" + std::to_string(::getpid()));
    const fs::path folder = root / "lang" / std::string(VariblesGlobalTextOwn::Folder);
    fs::remove_all(root);
    fs::create_directories(folder);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the table reads it.
    auto write = [&](const char* name, const char* text) { std::ofstream(folder / name) << text; };
    write("English.json", R"({ "Back": "Back", "Two": "one\ntwo", "Kept": "Kept", "Taken": "{key} is used for {action}",
                               "Press": "Press {key}" })");
    // The entries cover one rule each: "Two" drops the line break, "Kept" is absent, "Extra" is
    // unknown to English, "Taken" moves its blanks but keeps both names, and "Press" renames {key}
    // to {Taste}.
    write("German.json", R"({ "Back": "Zurück", "Two": "eins zwei", "Extra": "Noch was",
                              "Taken": "{key} ist für {action} belegt", "Press": "Drücke {Taste}" })");
    LangFiles::SetContentRoot(root);

    LogCapture log;
    VariblesGlobal::SelectLanguage = "German";
    // Has to come before the fill, since a table filled by an earlier test would ignore the new
    // folder and language.
    ClearTables();
    VariblesGlobalTextOwn::_Initialization();
    fs::remove_all(root);

    EXPECT_EQ(VariblesGlobalTextOwn::Get("Back"), "Zurück");
    EXPECT_EQ(VariblesGlobalTextOwn::Get("Two"), "one\ntwo") << "a text that breaks its lines differently stays English";
    EXPECT_EQ(VariblesGlobalTextOwn::Get("Kept"), "Kept") << "a text the translation lacks stays English";
    // Has is asked here because Get would answer "-" for an unknown key, which says less clearly
    // that the key is absent.
    EXPECT_FALSE(VariblesGlobalTextOwn::Has("Extra")) << "only English's keys are the table's";
    EXPECT_EQ(VariblesGlobalTextOwn::Get("Taken"), "{key} ist für {action} belegt") << "blanks may move";
    EXPECT_EQ(VariblesGlobalTextOwn::Get("Press"), "Press {key}") << "a blank renamed would never be filled";
    for (const char* complaint : {"\"Two\": expected 1 line break(s)", "\"Kept\": missing; keeping English",
                                  "\"Extra\": English has no such field",
                                  "\"Press\": expected the blanks {key} as in English, found {Taste}"})
        EXPECT_TRUE(std::any_of(log.warnings.begin(), log.warnings.end(),
                                [&](const std::string& w) {
                                    // Every complaint has to name German.json, the file a
                                    // translator would have to correct, and not the English one it
                                    // was compared with.
                                    return w.find(complaint) != std::string::npos &&
                                           w.find("German.json") != std::string::npos;
                                }))
            << "no line says " << complaint;
}

// A blank is a name in braces. It is replaced wherever it occurs, twice in "{action} {action}". A
// name without a value stays with its braces and does not stop the blanks after it, and a brace
// that never closes is kept as plain text.
TEST(FillIn, PutsEachValueInItsBlank) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{key} is already used for \"{action}\"", "W is already used for \"Move forward\""},
        {"「{action}」に {key}", "「Move forward」に W"},
        {"{action} {action}", "Move forward Move forward"},
        {"no blanks", "no blanks"},
        {"{unknown} stays, {key} goes", "{unknown} stays, W goes"},
        {"an open { without end", "an open { without end"},
        {"", ""},
    };
    // The same two values go to every case, so a text that uses one of them or neither also shows
    // that spare values do no harm.
    for (const auto& c : cases)
        EXPECT_EQ(FillIn(c.text, {{"key", "W"}, {"action", "Move forward"}}), c.expected) << c.text;
}

}  // namespace
}  // namespace game
