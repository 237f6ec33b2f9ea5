// Tests that the README's pictures are what snapshot draws now, from their captions there and the
// commands that make them in docs/snapshot.md.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "frame_check.h"
#include "read_png.h"
#include "scratch_drive.h"

namespace {

namespace fs = std::filesystem;

const fs::path source_dir = ECRANS_SOURCE_DIR;

// The text of a document of the source tree, such as "README.md".
std::string document_text(const fs::path& name) {
  std::ifstream file(source_dir / name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The page that holds the commands making the pictures.
const fs::path commands_page = fs::path("docs") / "snapshot.md";

// A command that makes a picture: `./run snapshot PROGRAM --start T --until T --out docs/NAME.png`.
struct PictureCommand {
  std::string program, start, until, picture;
};

bool is_name(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Whether the text has the shape of a time, HH:MM:SS or HH:MM:SS.CC with `hundredths`.
bool is_time(std::string_view text, bool hundredths) {
  const std::string_view shape = hundredths ? "00:00:00.00" : "00:00:00";
  if (text.size() != shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i) {
    if (shape[i] == '0' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i]) return false;
  }
  return true;
}

// The blank-separated words of a text.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Every picture command of a page, each to the end of its line or its closing backtick. A
// command of another shape is a failure, so the values handed to the shell below are names of
// lower-case letters and times of digits.
std::vector<PictureCommand> picture_commands(const std::string& page) {
  const std::string_view opening = "./run snapshot ";
  std::vector<PictureCommand> commands;
  for (size_t at = page.find(opening); at != std::string::npos; at = page.find(opening, at + 1)) {
    const size_t from = at + opening.size();
    const std::string_view rest = std::string_view(page).substr(from, page.find_first_of("\n`", from) - from);
    const std::vector<std::string> w = words_of(rest);
    const bool shaped = w.size() == 7 && is_name(w[0]) && w[1] == "--start" && is_time(w[2], true) &&
                        w[3] == "--until" && is_time(w[4], true) && w[5] == "--out" &&
                        w[6].starts_with("docs/") && w[6].ends_with(".png") &&
                        is_name(std::string_view(w[6]).substr(5, w[6].size() - 9));
    EXPECT_TRUE(shaped) << "a command of another shape in " << commands_page << ": " << rest;
    if (shaped) commands.push_back({w[0], w[2], w[4], w[6].substr(5, w[6].size() - 9)});
  }
  return commands;
}

// The caption time of each picture the README shows, from `![PROGRAM at HH:MM:SS](docs/NAME.png)`;
// other images and links are not pictures of docs/.
std::map<std::string, std::string> caption_times(const std::string& readme) {
  std::map<std::string, std::string> times;
  for (size_t open = readme.find("!["); open != std::string::npos; open = readme.find("![", open + 1)) {
    const size_t close = readme.find("](", open);
    const size_t end = readme.find(')', close);
    if (close == std::string::npos || end == std::string::npos) continue;
    const std::string target = readme.substr(close + 2, end - close - 2);
    if (!target.starts_with("docs/") || !target.ends_with(".png")) continue;
    const std::string picture = target.substr(5, target.size() - 9);
    const std::vector<std::string> caption = words_of(std::string_view(readme).substr(open + 2, close - open - 2));
    const bool shaped = caption.size() == 3 && caption[1] == "at" && is_time(caption[2], false);
    EXPECT_TRUE(shaped) << "docs/" << picture << ".png has no caption \"PROGRAM at HH:MM:SS\"";
    if (!shaped) continue;
    EXPECT_EQ(caption[0], picture) << "the caption names another program than its picture";
    EXPECT_TRUE(times.emplace(picture, caption[2]).second) << picture << " is shown twice";
  }
  return times;
}

std::set<std::string> docs_pictures() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(source_dir / "docs")) {
    if (entry.path().extension() == ".png") names.insert(entry.path().stem().string());
  }
  return names;
}

// Each picture of docs/ has exactly one command and one caption, for its own program, whose time
// is the time the command starts the clock at.
TEST(DocsPictures, EachHasOneCommandAndACaptionAtItsStartTime) {
  const std::set<std::string> pictures = docs_pictures();
  ASSERT_FALSE(pictures.empty());
  const std::map<std::string, std::string> captions = caption_times(document_text("README.md"));
  std::map<std::string, int> commands_per_picture;
  for (const PictureCommand& command : picture_commands(document_text(commands_page))) {
    ++commands_per_picture[command.picture];
    EXPECT_EQ(command.program, command.picture) << "docs/" << command.picture << ".png";
    const auto caption = captions.find(command.picture);
    ASSERT_NE(caption, captions.end()) << "docs/" << command.picture << ".png has no caption with a time";
    EXPECT_EQ(caption->second, command.start.substr(0, 8)) << "docs/" << command.picture << ".png";
  }
  for (const std::string& picture : pictures) {
    EXPECT_EQ(commands_per_picture[picture], 1) << "docs/" << picture << ".png";
    EXPECT_EQ(captions.count(picture), 1u) << "docs/" << picture << ".png";
  }
  for (const auto& [picture, count] : commands_per_picture) {
    EXPECT_EQ(pictures.count(picture), 1u) << "a command makes docs/" << picture << ".png, which is not there";
  }
}

// Run again, each command draws exactly the colour indices its picture holds.
TEST(DocsPictures, EachIsWhatItsCommandDrawsNow) {
  const ScratchDrive scratch;
  const std::vector<PictureCommand> commands = picture_commands(document_text(commands_page));
  ASSERT_FALSE(commands.empty());
  for (const PictureCommand& command : commands) {
    SCOPED_TRACE("docs/" + command.picture + ".png");
    const fs::path fresh = scratch.path() / (command.picture + ".png");
    const std::string line = std::string(SNAPSHOT_PATH) + " " + command.program + " --start " + command.start +
                             " --until " + command.until + " --out '" + fresh.string() + "' > /dev/null";
    const int status = std::system(line.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << line;

    const PngContents stored = read_png(source_dir / "docs" / (command.picture + ".png"));
    EXPECT_EQ(stored.bit_depth, 8);
    EXPECT_EQ(stored.colour_type, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(stored.width, static_cast<png_uint_32>(frame_width));
    ASSERT_EQ(stored.height, static_cast<png_uint_32>(frame_height));
    const PngContents drawn = read_png(fresh);
    ASSERT_EQ(drawn.rows.size(), static_cast<size_t>(frame_height));
    EXPECT_TRUE(frame_matches(*frame_of(stored), *frame_of(drawn)));
    // The same palette, so that the picture shows each index in its own colour.
    ASSERT_EQ(stored.palette.size(), drawn.palette.size());
    for (size_t i = 0; i < stored.palette.size(); ++i) {
      const png_color a = stored.palette[i], b = drawn.palette[i];
      EXPECT_TRUE(a.red == b.red && a.green == b.green && a.blue == b.blue) << "palette entry " << i;
    }
  }
}

}  // namespace
