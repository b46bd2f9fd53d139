#pragma once
// The player's language as the operating system reports it, named the way the
// game's localisation tables name languages ("Russian", "ChineseTraditional").
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Maps a POSIX locale value ("ru_RU.UTF-8", "de", "zh_TW", "sr_RS@latin") to a
// language name. "C", "POSIX" and "" mean English; anything unrecognised is "Unknown".
std::string SystemLanguageFromLocale(std::string_view localeValue);

// The first non-empty of LC_ALL, LC_MESSAGES, LANGUAGE (its first entry) and
// LANG, mapped as above.
std::string DetectSystemLanguage();

// Every name SystemLanguageFromLocale can return, "Unknown" included, for
// checking a --lang argument. Names are matched exactly (case-sensitive).
const std::vector<std::string>& KnownLanguageNames();
bool IsKnownLanguageName(std::string_view name);

}  // namespace engine
