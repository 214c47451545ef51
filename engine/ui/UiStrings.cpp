/*
 * Translates text ids through a JSON table chosen by language. Load splits the table into exact
 * entries and patterns, which are keys with numbered holes such as "Lv:{0}". Find answers from
 * figures, then exact entries, then patterns; Fill matches a pattern and sends each captured part
 * back through Find one level deeper. Drawn falls back to the id itself when nothing matches.
 */
#include "engine/ui/UiStrings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/assets/ContentRoot.h"

namespace islet {
namespace {

constexpr const char* kFolder = "strings";
constexpr const char* kDefault = "en";
// A pattern's parts are looked up again; a table whose values feed each other stops here.
constexpr int kMaxDepth = 4;

// A language name is a file name: letters, digits, '-' and '_' only, so that it never names a
// path outside the folder.
bool PlainName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

// Splits "a {0} b {1}" into its literals and hole indices; false when the key has no hole.
bool ParsePattern(std::string_view key, std::vector<std::string>& literals, std::vector<int>& holes) {
  // There is one more literal than there are holes: "a {0} b {1}" gives "a ", " b " and "" with
  // holes 0 and 1. Braces that are empty or hold anything but digits stay literal text.
  literals.assign(1, "");
  holes.clear();
  for (size_t i = 0; i < key.size(); ++i) {
    size_t close = key[i] == '{' ? key.find('}', i) : std::string_view::npos;
    if (close != std::string_view::npos && close > i + 1 &&
        std::all_of(key.begin() + static_cast<long>(i) + 1, key.begin() + static_cast<long>(close),
                    [](char c) { return c >= '0' && c <= '9'; })) {
      holes.push_back(std::atoi(std::string(key.substr(i + 1, close - i - 1)).c_str()));
      literals.emplace_back();
      i = close;
    } else {
      literals.back() += key[i];
    }
  }
  return !holes.empty();
}

// Matches `id` from `at` against literals[k..] with holes between them; each hole takes at
// least one byte, the shortest that lets the rest match.
bool Match(std::string_view id, size_t at, const std::vector<std::string>& literals, size_t k,
           std::vector<std::string_view>& parts) {
  if (k == literals.size()) return at == id.size();
  const std::string& lit = literals[k];
  if (k + 1 == literals.size()) {
    // The last literal must end the id, and the last hole takes what lies before it. For "Lv:{0}",
    // the id "Lv:12" yields "12", while "Lv:" is one byte too short.
    if (id.size() < at + lit.size() + 1 || id.substr(id.size() - lit.size()) != lit) return false;
    parts.push_back(id.substr(at, id.size() - lit.size() - at));
    return true;
  }
  // Starting at at + 1 keeps the hole from being empty. When the rest fails, the part is taken
  // back and the literal's next occurrence is tried, so a failed call leaves parts as it found it.
  for (size_t pos = id.find(lit, at + 1); pos != std::string_view::npos; pos = id.find(lit, pos + 1)) {
    parts.push_back(id.substr(at, pos - at));
    if (Match(id, pos + lit.size(), literals, k + 1, parts)) return true;
    parts.pop_back();
  }
  return false;
}

}  // namespace

std::vector<std::string> UiStrings::Languages() {
  std::vector<std::string> names;
  for (const std::string& entry : ContentRoot::List(kFolder, false)) {
    std::filesystem::path file(entry);
    if (file.extension() == ".json" && PlainName(file.stem().string())) names.push_back(file.stem().string());
  }
  return names;
}

// Keeps only the leading letters, in lower case: "pt_BR.UTF-8" becomes "pt". A language without a
// table gives kDefault.
std::string UiStrings::LanguageOfLocale(std::string_view locale) {
  size_t end = 0;
  while (end < locale.size() && std::isalpha(static_cast<unsigned char>(locale[end]))) ++end;
  std::string lang(locale.substr(0, end));
  std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
  auto known = Languages();
  return std::find(known.begin(), known.end(), lang) != known.end() ? lang : kDefault;
}

std::string UiStrings::SystemLanguage() {
  // The first variable that is set and not empty decides, even if its language has no table and
  // ends up as the default.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return LanguageOfLocale(v);
  return kDefault;
}

bool UiStrings::Load(const std::string& language, std::string& error) {
  auto text = PlainName(language) ? ContentRoot::ReadText(std::string(kFolder) + "/" + language + ".json") : std::nullopt;
  if (!text) {
    error = "no strings table for the language \"" + language + "\"";
    return false;
  }
  // With exceptions off, malformed text gives a discarded value, which fails the object check
  // below.
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) {
    error = std::string(kFolder) + "/" + language + ".json: not a JSON object";
    return false;
  }
  // The new table is built in locals and assigned only at the end, so a failed load leaves the
  // current language in place.
  std::map<std::string, std::string, std::less<>> entries;
  std::vector<Pattern> patterns;
  for (auto& [key, value] : doc.items()) {
    if (!value.is_string()) {
      error = std::string(kFolder) + "/" + language + ".json: \"" + key + "\" is not a string";
      return false;
    }
    Pattern p;
    if (ParsePattern(key, p.literals, p.holes)) {
      p.value = value.get<std::string>();
      patterns.push_back(std::move(p));
    }
    // Keys with holes are stored here too, so an id equal to the pattern's own text is found
    // directly.
    entries.emplace(key, value.get<std::string>());
  }
  // The longest literal text first, so that "Lv:Max" wins over "Lv:{0}".
  std::stable_sort(patterns.begin(), patterns.end(), [](const Pattern& a, const Pattern& b) {
    // Counts literal text only: "Lv:{0}" has length 3 and "{0}/{1}" has length 1. Equal lengths
    // keep their order from the document.
    auto length = [](const Pattern& p) {
      size_t n = 0;
      for (auto& l : p.literals) n += l.size();
      return n;
    };
    return length(a) > length(b);
  });
  language_ = language;
  entries_ = std::move(entries);
  patterns_ = std::move(patterns);
  return true;
}

// True for text with no ASCII letter and no byte from 0x80 up, such as "12/30"; an empty id passes
// as well. Find returns such text unchanged, without consulting the table.
bool UiStrings::FiguresOnly(std::string_view id) {
  return std::none_of(id.begin(), id.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalpha(u);
  });
}

std::string UiStrings::Drawn(std::string_view id) const {
  auto found = Find(id);
  return found ? *found : std::string(id);
}

std::optional<std::string> UiStrings::Find(std::string_view id) const { return Find(id, 0); }

std::optional<std::string> UiStrings::Find(std::string_view id, int depth) const {
  if (FiguresOnly(id)) return std::string(id);
  if (auto it = entries_.find(id); it != entries_.end()) return it->second;
  // From this depth on, only figures and exact entries can answer, which bounds the recursion
  // between Find and Fill.
  if (depth >= kMaxDepth) return std::nullopt;
  for (const Pattern& p : patterns_)
    if (auto filled = Fill(p, id, depth)) return filled;
  return std::nullopt;
}

std::optional<std::string> UiStrings::Fill(const Pattern& p, std::string_view id, int depth) const {
  if (id.substr(0, p.literals.front().size()) != p.literals.front()) return std::nullopt;
  std::vector<std::string_view> parts;
  if (!Match(id, p.literals.front().size(), p.literals, 1, parts)) return std::nullopt;
  std::vector<std::string> drawn;
  for (auto part : parts) {
    auto d = Find(part, depth + 1);
    // One part without a translation rejects the whole pattern, so mixed text is not produced and
    // Find tries the next pattern.
    if (!d) return std::nullopt;
    drawn.push_back(std::move(*d));
  }
  std::string out;
  const std::string& v = p.value;
  for (size_t i = 0; i < v.size(); ++i) {
    size_t close = v[i] == '{' ? v.find('}', i) : std::string::npos;
    if (close != std::string::npos && close > i + 1) {
      int arg = std::atoi(v.substr(i + 1, close - i - 1).c_str());
      // Holes are matched by number, so a value may reorder them: key "{0} of {1}" with value
      // "{1}: {0}" turns "2 of 5" into "5: 2". A number the key lacks is copied as it stands.
      auto hole = std::find(p.holes.begin(), p.holes.end(), arg);
      if (hole != p.holes.end()) {
        out += drawn[static_cast<size_t>(hole - p.holes.begin())];
        i = close;
        continue;
      }
    }
    out += v[i];
  }
  return out;
}

}  // namespace islet
