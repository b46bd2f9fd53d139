#pragma once
// Reading the text tables' data: content/lang/<table>/<Language>.json holds one
// language's texts, named fields plus the "_T" list. English is the base every
// other language is checked against, so a broken translation can only ever
// cost the texts it breaks: those stay English.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct LangTexts {
    std::map<std::string, std::string, std::less<>> named;
    std::vector<std::string> list;  // "_T"
};

class LangFiles {
public:
    // The folder that holds lang/; the engine's default content root until the
    // application points it elsewhere (its --content flag).
    static void SetContentRoot(std::filesystem::path root);
    static std::filesystem::path ContentRoot();
    static std::filesystem::path PathOf(std::string_view table, std::string_view language);

    // The English file as it stands: every text field and the list. A text that
    // is not one is a line in problems and is left out; a file that cannot be
    // read at all is one line and nothing.
    static std::optional<LangTexts> ReadBase(const std::filesystem::path& file, std::vector<std::string>& problems);

    // A translation laid over English. It must have English's fields, a list of
    // the same length and, text by text, as many line breaks as the English one
    // (layouts are made for them) and the same blanks ("{action}", which the code
    // fills). A text that fails keeps its English, a file
    // that cannot be read keeps all of it; each failure is one line in problems.
    static LangTexts ReadOver(const LangTexts& english, const std::filesystem::path& file,
                              std::vector<std::string>& problems);
};

}  // namespace game
