// Builds segmots.txt: 230 lines of sixteen lower-case four-letter words from French word lists.
//
// Usage: make_word_list OUTPUT LIST...
// Each LIST holds one UTF-8 entry per line; an entry ends at the first '/', blank or tab (what follows
// is affix or grammar data). Accents are folded (é → e, œ → oe, ...), a capital initial is lower-cased,
// and an entry is dropped when it holds anything but letters, a capital after its first letter (an
// abbreviation or a unit symbol) or a word of the deny list. Every distinct four-letter word is written
// once, in alphabetical order; the entries left over are filled with words spread evenly over that order.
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

// Folded words that are not to be shown: vulgar words and slurs.
constexpr std::string_view denied[] = {
    "bite", "chie", "cons", "culs", "fion", "fout", "gode", "pede", "pine", "pute", "shit", "zobs"};

// A letter outside a-z: its code point, its folded lower-case text and whether it is a capital.
struct Folding {
  char32_t code;
  std::string_view text;
  bool capital;
};

constexpr Folding foldings[] = {
    {U'À', "a", true},  {U'Á', "a", true},  {U'Â', "a", true},  {U'Ã', "a", true},  {U'Ä', "a", true},
    {U'Å', "a", true},  {U'Æ', "ae", true}, {U'Ç', "c", true},  {U'È', "e", true},  {U'É', "e", true},
    {U'Ê', "e", true},  {U'Ë', "e", true},  {U'Ì', "i", true},  {U'Í', "i", true},  {U'Î', "i", true},
    {U'Ï', "i", true},  {U'Ñ', "n", true},  {U'Ò', "o", true},  {U'Ó', "o", true},  {U'Ô', "o", true},
    {U'Õ', "o", true},  {U'Ö', "o", true},  {U'Ø', "o", true},  {U'Ù', "u", true},  {U'Ú', "u", true},
    {U'Û', "u", true},  {U'Ü', "u", true},  {U'Ý', "y", true},  {U'à', "a", false}, {U'á', "a", false},
    {U'â', "a", false}, {U'ã', "a", false}, {U'ä', "a", false}, {U'å', "a", false}, {U'æ', "ae", false},
    {U'ç', "c", false}, {U'è', "e", false}, {U'é', "e", false}, {U'ê', "e", false}, {U'ë', "e", false},
    {U'ì', "i", false}, {U'í', "i", false}, {U'î', "i", false}, {U'ï', "i", false}, {U'ñ', "n", false},
    {U'ò', "o", false}, {U'ó', "o", false}, {U'ô', "o", false}, {U'õ', "o", false}, {U'ö', "o", false},
    {U'ø', "o", false}, {U'ù', "u", false}, {U'ú', "u", false}, {U'û', "u", false}, {U'ü', "u", false},
    {U'ý', "y", false}, {U'ÿ', "y", false}, {U'Ā', "a", true},  {U'ā', "a", false}, {U'Ă', "a", true},
    {U'ă', "a", false}, {U'Ą', "a", true},  {U'ą', "a", false}, {U'Ć', "c", true},  {U'ć', "c", false},
    {U'Č', "c", true},  {U'č', "c", false}, {U'Ď', "d", true},  {U'ď', "d", false}, {U'Ē', "e", true},
    {U'ē', "e", false}, {U'Ę', "e", true},  {U'ę', "e", false}, {U'Ě', "e", true},  {U'ě', "e", false},
    {U'Ğ', "g", true},  {U'ğ', "g", false}, {U'Ī', "i", true},  {U'ī', "i", false}, {U'Ł', "l", true},
    {U'ł', "l", false}, {U'Ń', "n", true},  {U'ń', "n", false}, {U'Ň', "n", true},  {U'ň', "n", false},
    {U'Ō', "o", true},  {U'ō', "o", false}, {U'Ő', "o", true},  {U'ő', "o", false}, {U'Œ', "oe", true},
    {U'œ', "oe", false}, {U'Ř', "r", true}, {U'ř', "r", false}, {U'Ś', "s", true},  {U'ś', "s", false},
    {U'Ş', "s", true},  {U'ş', "s", false}, {U'Š', "s", true},  {U'š', "s", false}, {U'Ţ', "t", true},
    {U'ţ', "t", false}, {U'Ť', "t", true},  {U'ť', "t", false}, {U'Ū', "u", true},  {U'ū', "u", false},
    {U'Ů', "u", true},  {U'ů', "u", false}, {U'Ű', "u", true},  {U'ű', "u", false}, {U'Ÿ', "y", true},
    {U'Ź', "z", true},  {U'ź', "z", false}, {U'Ż', "z", true},  {U'ż', "z", false}, {U'Ž', "z", true},
    {U'ž', "z", false},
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

// The entry folded to lower-case a-z, or nothing when it is to be dropped.
std::optional<std::string> fold_entry(std::string_view entry) {
  std::string folded;
  size_t at = 0;
  for (bool first = true; at < entry.size(); first = false) {
    const auto code = next_code_point(entry, at);
    if (!code) return std::nullopt;
    if (*code >= U'a' && *code <= U'z') {
      folded += static_cast<char>(*code);
      continue;
    }
    if (*code >= U'A' && *code <= U'Z') {
      if (!first) return std::nullopt;
      folded += static_cast<char>(*code - U'A' + U'a');
      continue;
    }
    const auto found = std::find_if(std::begin(foldings), std::end(foldings),
                                    [&](const Folding& folding) { return folding.code == *code; });
    if (found == std::end(foldings) || (found->capital && !first)) return std::nullopt;
    folded += found->text;
  }
  return folded;
}

// Adds the four-letter words of one list to the set; false when the list cannot be read.
bool read_list(const char* path, std::set<std::string>& words) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    const std::string_view entry = std::string_view(line).substr(0, line.find_first_of("/ \t\r"));
    const auto folded = fold_entry(entry);
    if (!folded || folded->size() != word_length) continue;
    if (std::find(std::begin(denied), std::end(denied), *folded) != std::end(denied)) continue;
    words.insert(*folded);
  }
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_word_list OUTPUT LIST...\n";
    return 2;
  }
  std::set<std::string> distinct;
  for (int i = 2; i < argc; ++i) {
    if (!read_list(argv[i], distinct)) {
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
