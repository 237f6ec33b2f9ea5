// Builds segmots.txt: 230 lines of sixteen lower-case four-letter words from French word lists.
//
// Usage: make_word_list OUTPUT EXCLUDED LIST...
// EXCLUDED holds the words to leave out, one folded four-letter word a line ('#' starts a comment).
// Each LIST holds one UTF-8 entry per line; an entry ends at the first '/', blank or tab (what follows
// is affix or grammar data). Only entries written in lower case are words for the list: one with a
// capital (a name of a person, town, river or brand, an abbreviation) is dropped, as is one that holds
// anything but letters or is an excluded word. Accents are folded (é → e, œ → oe, ...). Every
// distinct four-letter word is written once, in alphabetical order; the entries left over are filled
// with words spread evenly over that order.
#include <algorithm>
#include <iterator>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr size_t word_length = 4;
constexpr size_t words_per_line = 16;
constexpr size_t line_count = 230;
constexpr size_t entry_count = words_per_line * line_count;

// A lower-case letter outside a-z: its code point and its folded text.
struct Folding {
  char32_t code;
  std::string_view text;
};

constexpr Folding foldings[] = {
    {U'à', "a"}, {U'á', "a"}, {U'â', "a"}, {U'ã', "a"}, {U'ä', "a"}, {U'å', "a"},
    {U'æ', "ae"}, {U'ç', "c"}, {U'è', "e"}, {U'é', "e"}, {U'ê', "e"}, {U'ë', "e"},
    {U'ì', "i"}, {U'í', "i"}, {U'î', "i"}, {U'ï', "i"}, {U'ñ', "n"}, {U'ò', "o"},
    {U'ó', "o"}, {U'ô', "o"}, {U'õ', "o"}, {U'ö', "o"}, {U'ø', "o"}, {U'ù', "u"},
    {U'ú', "u"}, {U'û', "u"}, {U'ü', "u"}, {U'ý', "y"}, {U'ÿ', "y"}, {U'ā', "a"},
    {U'ă', "a"}, {U'ą', "a"}, {U'ć', "c"}, {U'č', "c"}, {U'ď', "d"}, {U'ē', "e"},
    {U'ę', "e"}, {U'ě', "e"}, {U'ğ', "g"}, {U'ī', "i"}, {U'ł', "l"}, {U'ń', "n"},
    {U'ň', "n"}, {U'ō', "o"}, {U'ő', "o"}, {U'œ', "oe"}, {U'ř', "r"}, {U'ś', "s"},
    {U'ş', "s"}, {U'š', "s"}, {U'ţ', "t"}, {U'ť', "t"}, {U'ū', "u"}, {U'ů', "u"},
    {U'ű', "u"}, {U'ź', "z"}, {U'ż', "z"}, {U'ž', "z"},
};

// The next code point of UTF-8 text at `at`, advancing it; nothing for a malformed sequence.
std::optional<char32_t> next_code_point(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  const size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (extra == 0 || lead >= 0xF8 || at + extra > text.size()) return std::nullopt;
  char32_t code = lead & (0x3F >> extra);
  for (size_t i = 0; i < extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at++]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  return code;
}

// The lower-case entry folded to a-z, or nothing when it is to be dropped: a capital, a letter
// without a folding, anything but a letter, or malformed UTF-8.
std::optional<std::string> fold_entry(std::string_view entry) {
  std::string folded;
  size_t at = 0;
  while (at < entry.size()) {
    const auto code = next_code_point(entry, at);
    if (!code) return std::nullopt;
    if (*code >= U'a' && *code <= U'z') {
      folded += static_cast<char>(*code);
      continue;
    }
    const auto found = std::find_if(std::begin(foldings), std::end(foldings),
                                    [&](const Folding& folding) { return folding.code == *code; });
    if (found == std::end(foldings)) return std::nullopt;
    folded += found->text;
  }
  return folded;
}

// Reads the excluded words into the set; false, with the reason on standard error, when the file
// cannot be read or an entry is not four letters a to z (a word that could never be excluded).
bool read_excluded(const char* path, std::set<std::string>& excluded) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "make_word_list: cannot read " << path << "\n";
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const bool letters = std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (line.size() != word_length || !letters) {
      std::cerr << "make_word_list: " << path << ":" << number << ": \"" << line
                << "\" is not a word of four letters a to z\n";
      return false;
    }
    excluded.insert(line);
  }
  if (in.bad()) {
    std::cerr << "make_word_list: cannot read " << path << "\n";
    return false;
  }
  return true;
}

// Adds the four-letter words of one list that are not excluded to the set; false when the list
// cannot be read.
bool read_list(const char* path, const std::set<std::string>& excluded, std::set<std::string>& words) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    const std::string_view entry = std::string_view(line).substr(0, line.find_first_of("/ \t\r"));
    const auto folded = fold_entry(entry);
    if (!folded || folded->size() != word_length) continue;
    if (excluded.count(*folded) != 0) continue;
    words.insert(*folded);
  }
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: make_word_list OUTPUT EXCLUDED LIST...\n";
    return 2;
  }
  std::set<std::string> excluded;
  if (!read_excluded(argv[2], excluded)) return 1;
  std::set<std::string> distinct;
  for (int i = 3; i < argc; ++i) {
    if (!read_list(argv[i], excluded, distinct)) {
      std::cerr << "make_word_list: cannot read " << argv[i] << "\n";
      return 1;
    }
  }
  if (distinct.empty() || distinct.size() > entry_count) {
    std::cerr << "make_word_list: " << distinct.size() << " distinct words do not fit " << entry_count
              << " entries\n";
    return 1;
  }

  std::vector<std::string> entries(distinct.begin(), distinct.end());
  const size_t filler_count = entry_count - distinct.size();
  for (size_t i = 0; i < filler_count; ++i) entries.push_back(entries[i * distinct.size() / filler_count]);

  std::ofstream out(argv[1], std::ios::binary);
  for (size_t line = 0; line < line_count; ++line) {
    for (size_t k = 0; k < words_per_line; ++k) {
      if (k > 0) out << ' ';
      out << entries[line * words_per_line + k];
    }
    out << "\r\n";
  }
  out.close();
  if (!out) {
    std::cerr << "make_word_list: cannot write " << argv[1] << "\n";
    return 1;
  }
  std::cout << "segmots.txt: " << distinct.size() << " distinct words, " << filler_count
            << " entries repeated\n";
  return 0;
}
