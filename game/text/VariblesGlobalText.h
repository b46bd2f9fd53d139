#pragma once
// The two text tables every label and message reads. Each is filled once per
// run in one language (the one the player picked, else the device's) and read
// at the moment a message is built, so a language switch only needs a refill.
//
// The texts themselves are data: content/lang/<Folder>/<Language>.json, English
// first, then the language's own file over it (see LangFiles.h). Text102 has
// no text: the table never had one.
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace game {

// The older table: one named field per text, plus story notes in _T.
struct VariblesGlobalText {
    static inline std::string Text1;
    static inline std::string Text2;
    static inline std::string Text3;
    static inline std::string Text4;
    static inline std::string Text5;
    static inline std::string Text6;
    static inline std::string Text7;
    static inline std::string Text8;
    static inline std::string Text9;
    static inline std::string Text10;
    static inline std::string Text11;
    static inline std::string Text12;
    static inline std::string Text13;
    static inline std::string Text14;
    static inline std::string Text15;
    static inline std::string Text16;
    static inline std::string Text17;
    static inline std::string Text18;
    static inline std::string Text19;
    static inline std::string Text20;
    static inline std::string Text21;
    static inline std::string Text22;
    static inline std::string Text23;
    static inline std::string Text24;
    static inline std::string Text25;
    static inline std::string Text26;
    static inline std::string Text27;
    static inline std::string Text28;
    static inline std::string Text29;
    static inline std::string Text30;
    static inline std::string Text31;
    static inline std::string Text32;
    static inline std::string Text33;
    static inline std::string Text34;
    static inline std::string Text35;
    static inline std::string Text36;
    static inline std::string Text37;
    static inline std::string Text38;
    static inline std::string Text39;
    static inline std::string Text40;
    static inline std::string Text41;
    static inline std::string Text42;
    static inline std::string Text43;
    static inline std::string Text44;
    static inline std::string Text45;
    static inline std::string Text46;
    static inline std::string Text47;
    static inline std::string Text48;
    static inline std::string Text49;
    static inline std::string Text50;
    static inline std::string Text51;
    static inline std::string Text52;
    static inline std::string Text53;
    static inline std::string Text54;
    static inline std::string Text55;
    static inline std::string Text56;
    static inline std::string Text57;
    static inline std::string Text58;
    static inline std::string Text59;
    static inline std::string Text60;
    static inline std::string Text61;
    static inline std::string Text62;
    static inline std::string Text63;
    static inline std::string Text64;
    static inline std::string Text65;
    static inline std::string Text66;
    static inline std::string Text67;
    static inline std::string Text68;
    static inline std::string Text69;
    static inline std::string Text70;
    static inline std::string Text71;
    static inline std::string Text72;
    static inline std::string Text73;
    static inline std::string Text74;
    static inline std::string Text75;
    static inline std::string Text76;
    static inline std::string Text77;
    static inline std::string Text78;
    static inline std::string Text79;
    static inline std::string Text80;
    static inline std::string Text81;
    static inline std::string Text82;
    static inline std::string Text83;
    static inline std::string Text84;
    static inline std::string Text85;
    static inline std::string Text86;
    static inline std::string Text87;
    static inline std::string Text88;
    static inline std::string Text89;
    static inline std::string Text90;
    static inline std::string Text91;
    static inline std::string Text92;
    static inline std::string Text93;
    static inline std::string Text94;
    static inline std::string Text95;
    static inline std::string Text96;
    static inline std::string Text97;
    static inline std::string Text98;
    static inline std::string Text99;
    static inline std::string Text100;
    static inline std::string Text101;
    static inline std::string Text102;
    static inline std::string Text103;
    static inline std::string Text104;
    static inline std::string Text105;
    static inline std::string Text106;
    static inline std::string Text107;
    static inline std::string Text108;
    static inline std::string Text109;
    static inline std::string Text110;
    static inline std::string Text111;
    static inline std::string Text112;
    static inline std::string Text113;
    static inline std::string Text114;
    static inline std::string Text115;
    static inline std::string Text116;
    static inline std::string Text117;
    static inline std::string Text118;
    static inline std::string TextHell1;
    static inline std::string TextHell2;
    static inline std::string TextHell3;
    static inline std::string NO_translate1;
    static inline std::string NO_translate2;
    static inline std::string NO_translate3;
    static inline std::string SelectLanguage;
    static inline std::array<std::string, 201> _T{};
    static inline bool _InitializationVariblesGlobal = false;

    // The languages with their own texts; any other keeps English.
    static constexpr std::array<std::string_view, 10> Languages{
        "German", "Russian", "Chinese", "Japanese", "Korean", "Spanish", "Turkish", "Arabic", "Slovak", "Portuguese"};
    static constexpr std::string_view Folder = "VariblesGlobalText";

    static void _Initialization();
    static void _SetTranslate();

    // The named text (a Text field, TextHell, NO_translate), or null for a name
    // the table does not have: labels bind to the table by these names.
    static const std::string* Field(std::string_view name);
};

// The newer table: labels and messages by index.
struct VariblesGlobalTextConst {
    static inline std::array<std::string, 201> _T{};
    static inline bool _InitializationVariblesGlobal = false;
    static inline std::string SelectLanguage;

    static constexpr std::array<std::string_view, 11> Languages{
        "German", "Russian", "French", "Chinese", "Japanese", "Korean",
        "Spanish", "Indonesian", "Italian", "Arabic", "Portuguese"};
    static constexpr std::string_view Folder = "VariblesGlobalTextConst";

    static void _Initialization();
    static void _SetTranslate();
};

// Our own table: the labels neither table above has a text for (menu buttons,
// chapter and character names, the consent form), by key. The keys are the
// English file's own fields, so a new label is one line per language file;
// every language the game speaks has a file. It fills itself on first read.
struct VariblesGlobalTextOwn {
    static inline std::map<std::string, std::string, std::less<>> texts;
    static inline bool _InitializationVariblesGlobal = false;
    static inline std::string SelectLanguage;

    static constexpr std::array<std::string_view, 13> Languages{
        "German", "Russian", "French", "Chinese", "Japanese", "Korean", "Spanish",
        "Turkish", "Indonesian", "Italian", "Arabic", "Slovak", "Portuguese"};
    static constexpr std::string_view Folder = "VariblesGlobalTextOwn";

    static void _Initialization();
    static void _SetTranslate();
    // The text of key in the current language; "-" for a key English lacks.
    static const std::string& Get(std::string_view key);
    static bool Has(std::string_view key);
};

// The language the texts are read in: the player's pick, else the device's,
// every Chinese the system reports counted as one.
std::string TextLanguage();
// Whether that language is written right to left (menus then lay out mirrored).
bool IsRightToLeft(std::string_view language);
// IsRightToLeft(TextLanguage()) without building the name: the menus ask every layout.
bool TextLanguageIsRightToLeft();

// A text with named blanks ("{key} is already used for \"{action}\""), each
// filled with its value. A blank without a value stays as written, so a slip in
// a translation shows on screen instead of silently eating words.
using Blanks = std::initializer_list<std::pair<std::string_view, std::string_view>>;
std::string FillIn(std::string_view text, Blanks values);

// Clears every table's fill flag, so each fills again in the current language.
void ClearTextTables();

}  // namespace game
