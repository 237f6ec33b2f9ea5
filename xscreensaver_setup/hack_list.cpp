// Reading and rewriting the hack list resource of a screen saver's settings text.
#include "hack_list.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::string_view blanks = " \t";

// A resource that spans one or more physical lines (each ending in a backslash but the last).
struct LogicalLine {
  size_t begin = 0, end = 0;  // byte range in the text, line endings included
  std::string name;           // the resource name before the colon, without blanks; empty for others
  std::string value;          // the value after the colon, continuations joined
};

std::string_view trim(std::string_view text) {
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The physical line at `at` without its line ending, and the offset of the next line.
std::string_view physical_line(std::string_view text, size_t at, size_t& next) {
  const size_t newline = text.find('\n', at);
  next = newline == std::string_view::npos ? text.size() : newline + 1;
  std::string_view line = text.substr(at, (newline == std::string_view::npos ? text.size() : newline) - at);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Whether a line ends in an odd number of backslashes, which joins the next line to it.
bool continues(std::string_view line) {
  const size_t last = line.find_last_not_of('\\');
  const size_t count = line.size() - (last == std::string_view::npos ? 0 : last + 1);
  return count % 2 == 1;
}

std::vector<LogicalLine> logical_lines(std::string_view text) {
  std::vector<LogicalLine> lines;
  for (size_t at = 0; at < text.size();) {
    LogicalLine line;
    line.begin = at;
    std::string joined;
    for (;;) {
      size_t next = 0;
      std::string_view physical = physical_line(text, at, next);
      at = next;
      const bool more = continues(physical) && at < text.size();
      if (continues(physical)) physical.remove_suffix(1);
      joined += physical;
      if (!more) break;
    }
    line.end = at;
    const std::string_view content = trim(joined);
    const size_t colon = content.find(':');
    if (!content.empty() && content[0] != '!' && content[0] != '#' && colon != std::string_view::npos) {
      line.name = std::string(trim(content.substr(0, colon)));
      line.value = std::string(content.substr(colon + 1));
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// Whether a resource name names the hack list: "programs", "*programs" or the class-qualified forms.
bool is_hack_list(std::string_view name) {
  return name == "programs" || name == "*programs" || name == "XScreenSaver.programs" ||
         name == "XScreenSaver*programs";
}

// The program of an entry: after an optional "-" (disabled), a visual name ending in ":" and a quoted
// title, the file name of the command's first word.
std::string entry_program(std::string_view entry) {
  std::string_view rest = trim(entry);
  if (!rest.empty() && rest[0] == '-') rest = trim(rest.substr(1));
  const size_t word_end = std::min(rest.find_first_of(blanks), rest.size());
  if (word_end > 0 && rest[word_end - 1] == ':' && rest[0] != '"') rest = trim(rest.substr(word_end));
  if (!rest.empty() && rest[0] == '"') rest = trim(rest.substr(std::min(rest.find('"', 1) + 1, rest.size())));
  const std::string_view command = rest.substr(0, std::min(rest.find_first_of(blanks), rest.size()));
  const size_t slash = command.rfind('/');
  return std::string(slash == std::string_view::npos ? command : command.substr(slash + 1));
}

std::vector<HackEntry> split_entries(std::string_view value) {
  std::vector<HackEntry> entries;
  for (size_t at = 0; at <= value.size();) {
    size_t separator = value.find("\\n", at);
    if (separator == std::string_view::npos) separator = value.size();
    const std::string_view text = trim(value.substr(at, separator - at));
    at = separator + 2;
    if (text.empty()) continue;
    if (std::count(text.begin(), text.end(), '"') % 2 != 0) {
      throw UnreadableSettings("an entry of the hack list has a quote that does not close: " + std::string(text));
    }
    entries.push_back({std::string(text), entry_program(text)});
  }
  return entries;
}

// The one hack list of a text, or nothing; UnreadableSettings as read_hack_list.
std::optional<LogicalLine> find_hack_list(std::string_view settings) {
  if (settings.find('\0') != std::string_view::npos) throw UnreadableSettings("the file holds a NUL byte");
  std::optional<LogicalLine> found;
  for (LogicalLine& line : logical_lines(settings)) {
    if (!is_hack_list(line.name)) continue;
    if (found) throw UnreadableSettings("the file has more than one hack list (programs:)");
    found = std::move(line);
  }
  return found;
}

// The hack list resource written out, one entry a line, with the text's own line ending.
std::string write_hack_list(const std::string& name, const std::vector<HackEntry>& entries, std::string_view eol) {
  std::string text = name + ":";
  if (entries.empty()) return text + std::string(eol);
  text += "\t\t\t\t\t\t\t\t      \\" + std::string(eol);
  for (size_t i = 0; i < entries.size(); ++i) {
    text += "\t\t\t\t" + entries[i].text + "\t\t\t    \\n";
    text += i + 1 < entries.size() ? "\\" : "";
    text += eol;
  }
  return text;
}

std::string_view line_ending_of(std::string_view text) { return text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n"; }

// The text with the hack list replaced by `entries` (or appended when the text has none).
std::string replace_hack_list(std::string_view settings, const std::optional<LogicalLine>& list,
                              const std::vector<HackEntry>& entries) {
  const std::string_view eol = line_ending_of(settings);
  if (!list) {
    std::string text(settings);
    if (!text.empty() && text.back() != '\n') text += eol;
    return text + write_hack_list("programs", entries, eol);
  }
  std::string text(settings.substr(0, list->begin));
  text += write_hack_list(list->name, entries, eol);
  return text + std::string(settings.substr(list->end));
}

// One physical line of a hack list: its byte range, its content without the line ending and without
// a continuation backslash, whether it had one, and its line ending ("" on the file's last line).
struct ListLine {
  size_t begin = 0, end = 0;
  std::string_view content, eol;
  bool continued = false;
};

std::vector<ListLine> list_lines(std::string_view settings, const LogicalLine& list) {
  std::vector<ListLine> lines;
  for (size_t at = list.begin; at < list.end;) {
    ListLine line;
    line.begin = at;
    line.content = physical_line(settings, at, at);
    line.end = at;
    const size_t ending = line.begin + line.content.size();
    line.eol = settings.substr(ending, line.end - ending);
    line.continued = continues(line.content);
    if (line.continued) line.content.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

// The entries part of a physical line: after the resource name's colon on the list's first line.
std::string_view entries_part(const ListLine& line, bool first) {
  return first ? line.content.substr(std::min(line.content.find(':') + 1, line.content.size())) : line.content;
}

bool same_programs(const std::vector<HackEntry>& a, const std::vector<HackEntry>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const HackEntry& x, const HackEntry& y) { return x.text == y.text; });
}

// The settings with one new physical line "NAME --root \n" for each of `added`, after the list's last
// line that holds an entry; that line gains a continuation backslash when it had none. Every other
// byte is kept. Nothing when the result would not read back as the list plus the added entries.
std::optional<std::string> insert_entry_lines(std::string_view settings, const LogicalLine& list,
                                              const std::vector<HackEntry>& before, const std::vector<HackEntry>& added) {
  const std::vector<ListLine> lines = list_lines(settings, list);
  size_t last = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!trim(entries_part(lines[i], i == 0)).empty()) last = i;
  }
  const ListLine& after = lines[last];
  const std::string_view tail = trim(entries_part(after, last == 0));
  const bool needs_separator = !tail.empty() && !tail.ends_with("\\n");
  const std::string eol(after.eol.empty() ? line_ending_of(settings) : after.eol);
  std::string text(settings.substr(0, after.begin + after.content.size()));
  text += "\\" + eol;
  for (size_t k = 0; k < added.size(); ++k) {
    const bool more = k + 1 < added.size() || after.continued;
    text += std::string(k == 0 && needs_separator ? "\\n" : "") + "\t\t\t\t" + added[k].text + "\t\t\t\t    \\n";
    text += more ? "\\" + eol : std::string(after.eol);
  }
  text += settings.substr(after.end);
  std::vector<HackEntry> expected = before;
  expected.insert(expected.end(), added.begin(), added.end());
  if (!same_programs(read_hack_list(text), expected)) return std::nullopt;
  return text;
}

// The settings without the list's physical lines that hold only entries of `hacks` (never its first
// line); when the list then ends on a continued line, that line's backslash (and, at the end of the
// file, its line ending) goes too, undoing insert_entry_lines. Nothing when the result would not read
// back as the list without those entries (an entry sharing a line with others, say).
std::optional<std::string> delete_entry_lines(std::string_view settings, const LogicalLine& list,
                                              const std::vector<HackEntry>& kept, const std::vector<std::string>& hacks) {
  const std::vector<ListLine> lines = list_lines(settings, list);
  std::vector<const ListLine*> staying;
  bool last_deleted = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    bool any = false, only_ours = true;
    try {
      for (const HackEntry& entry : split_entries(entries_part(lines[i], i == 0))) {
        any = true;
        only_ours = only_ours && std::find(hacks.begin(), hacks.end(), entry.program) != hacks.end();
      }
    } catch (const UnreadableSettings&) {
      return std::nullopt;  // an entry's quotes span lines: not one line per entry
    }
    last_deleted = i > 0 && any && only_ours;
    if (!last_deleted) staying.push_back(&lines[i]);
  }
  std::string text(settings.substr(0, list.begin));
  for (const ListLine* line : staying) {
    const bool ends_list = line == staying.back() && last_deleted;
    text += line->content;
    if (line->continued && !ends_list) text += "\\";
    if (!ends_list || !lines.back().eol.empty()) text += line->eol;
  }
  text += settings.substr(list.end);
  if (!same_programs(read_hack_list(text), kept)) return std::nullopt;
  return text;
}

}  // namespace

std::vector<HackEntry> read_hack_list(std::string_view settings) {
  const std::optional<LogicalLine> list = find_hack_list(settings);
  return list ? split_entries(list->value) : std::vector<HackEntry>{};
}

std::string add_hacks(std::string_view settings, std::string_view defaults, const std::vector<std::string>& hacks) {
  const std::optional<LogicalLine> list = find_hack_list(settings);
  std::vector<HackEntry> entries = list ? split_entries(list->value) : read_hack_list(defaults);
  std::vector<HackEntry> added;
  for (const std::string& hack : hacks) {
    if (std::any_of(entries.begin(), entries.end(), [&](const HackEntry& e) { return e.program == hack; })) continue;
    added.push_back({hack + " --root", hack});
  }
  if (list && added.empty()) return std::string(settings);
  if (list) {
    if (std::optional<std::string> text = insert_entry_lines(settings, *list, entries, added)) return *text;
  }
  entries.insert(entries.end(), added.begin(), added.end());
  return replace_hack_list(settings, list, entries);
}

std::string remove_hacks(std::string_view settings, const std::vector<std::string>& hacks) {
  const std::optional<LogicalLine> list = find_hack_list(settings);
  if (!list) return std::string(settings);
  std::vector<HackEntry> entries = split_entries(list->value);
  const auto ours = [&](const HackEntry& e) { return std::find(hacks.begin(), hacks.end(), e.program) != hacks.end(); };
  if (std::none_of(entries.begin(), entries.end(), ours)) return std::string(settings);
  std::erase_if(entries, ours);
  if (std::optional<std::string> text = delete_entry_lines(settings, *list, entries, hacks)) return *text;
  return replace_hack_list(settings, list, entries);
}
