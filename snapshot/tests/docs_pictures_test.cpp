// Tests that the README's pictures are what snapshot draws now, from the commands and captions beside them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "frame_check.h"
#include "read_png.h"
#include "scratch_drive.h"

namespace {

namespace fs = std::filesystem;

const fs::path source_dir = ECRANS_SOURCE_DIR;

std::string readme_text() {
  std::ifstream file(source_dir / "README.md");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A README command that makes a picture: `./run snapshot PROGRAM --start T --until T --out docs/NAME.png`.
struct PictureCommand {
  std::string program, start, until, picture;
};

// Every picture command of the README. Only these exact shapes are taken, so the values handed to
// the shell below are names of lower-case letters and times of digits.
std::vector<PictureCommand> picture_commands(const std::string& readme) {
  static const std::regex command(
      R"(\./run snapshot ([a-z]+) --start ([0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{2}) )"
      R"(--until ([0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{2}) --out docs/([a-z]+)\.png)");
  std::vector<PictureCommand> commands;
  for (auto it = std::sregex_iterator(readme.begin(), readme.end(), command); it != std::sregex_iterator(); ++it) {
    commands.push_back({(*it)[1], (*it)[2], (*it)[3], (*it)[4]});
  }
  return commands;
}

// The caption time of each picture the README shows, from `![PROGRAM at HH:MM:SS](docs/NAME.png)`.
std::map<std::string, std::string> caption_times(const std::string& readme) {
  static const std::regex image(R"(!\[([a-z]+) at ([0-9]{2}:[0-9]{2}:[0-9]{2})\]\(docs/([a-z]+)\.png\))");
  std::map<std::string, std::string> times;
  for (auto it = std::sregex_iterator(readme.begin(), readme.end(), image); it != std::sregex_iterator(); ++it) {
    EXPECT_EQ((*it)[1], (*it)[3]) << "the caption names another program than its picture";
    EXPECT_TRUE(times.emplace((*it)[3], (*it)[2]).second) << (*it)[3] << " is shown twice";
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
  const std::string readme = readme_text();
  const std::set<std::string> pictures = docs_pictures();
  ASSERT_FALSE(pictures.empty());
  const std::map<std::string, std::string> captions = caption_times(readme);
  std::map<std::string, int> commands_per_picture;
  for (const PictureCommand& command : picture_commands(readme)) {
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
  const std::vector<PictureCommand> commands = picture_commands(readme_text());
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
