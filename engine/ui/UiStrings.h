#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace islet {

// What a text reads in the player's language. A UiText holds a text id — the text the game
// sets, which logs, the timeline, the state dump and scripts see — and only its drawing goes
// through this table: content/strings/<language>.json, one JSON object from id to drawn text.
//
// An id made from a pattern is drawn through the pattern's entry: the key "Needs {0} Lv{1}"
// draws "Needs Land Lv4" as its value with {0} and {1} filled by the drawn forms of "Land" and
// "4". A text of figures and signs only ("12/40", "+3", "01:30") is drawn as it stands. The
// tables are plain data with no global instance: whoever draws owns one.
class UiStrings {
 public:
  // The languages there are tables for (the file names of content/strings/ without ".json"),
  // sorted.
  static std::vector<std::string> Languages();
  // The language of a locale name as the system or a browser gives it ("zh_CN.UTF-8",
  // "zh-TW", "en-US", "C"): its first letters, when a table of that name exists; else "en".
  static std::string LanguageOfLocale(std::string_view locale);
  // The language the system's locale asks for ($LC_ALL, $LC_MESSAGES, $LANG, the first one
  // set), through LanguageOfLocale.
  static std::string SystemLanguage();

  // Reads content/strings/<language>.json. False with `error` saying why (no such language, a
  // file that is not an object of strings); the table is then left as it was.
  bool Load(const std::string& language, std::string& error);
  const std::string& Language() const { return language_; }
  bool Loaded() const { return !language_.empty(); }

  // The drawn text of an id: its entry, a pattern's filled value, the id itself when it holds
  // figures only, or when nothing matches (the check names those).
  std::string Drawn(std::string_view id) const;
  // The drawn text when the table covers the id, else nothing.
  std::optional<std::string> Find(std::string_view id) const;
  const std::map<std::string, std::string, std::less<>>& Entries() const { return entries_; }

  // Whether an id needs no entry: it holds no letters (figures, signs, spaces only).
  static bool FiguresOnly(std::string_view id);

 private:
  struct Pattern {
    std::vector<std::string> literals;  // the text around the holes: holes + 1 pieces
    std::vector<int> holes;             // the argument index of each hole
    std::string value;
  };
  std::optional<std::string> Fill(const Pattern& p, std::string_view id, int depth) const;
  std::optional<std::string> Find(std::string_view id, int depth) const;

  std::string language_;
  std::map<std::string, std::string, std::less<>> entries_;
  std::vector<Pattern> patterns_;
};

}  // namespace islet
