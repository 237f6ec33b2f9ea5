// ecrans-xscreensaver-setup: adds the project's hacks to the user's screen saver settings, or takes them out.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hack_list.h"
#include "settings_file.h"

namespace {

// Parses the command line, locks and reads the settings file, works out the new text in memory,
// and replaces the file only when that text differs. The lock is held from before the read until
// after the replacement, so the text written always derives from the file as it stood under the
// lock. Failures in that stretch arrive as exceptions, which main turns into one line on standard
// error and exit status 1. Bad arguments give status 2.
constexpr const char* tool = "ecrans-xscreensaver-setup";
constexpr int usage_status = 2;
constexpr int failure_status = 1;

// The hacks this package installs, from the build's list of programs.
std::vector<std::string> our_hacks() {
  std::vector<std::string> hacks;
  std::istringstream list(ECRANS_HACKS);
  // "a,b" gives two names; an empty list gives none, and a comma at the very end adds no empty
  // name.
  for (std::string name; std::getline(list, name, ',');) hacks.push_back(name);
  return hacks;
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// Writes one line, headed by the tool's name, to standard output or standard error.
void tell(std::FILE* stream, const std::string& line) { std::fprintf(stream, "%s: %s\n", tool, line.c_str()); }

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Adds the ecrans hacks to the hack list of your ~/.xscreensaver, keeping everything else; "
               "without that file, starts it from xscreensaver's own list of hacks.",
               tool);
  // A write to a pipe nobody reads fails instead of ending the tool.
  std::signal(SIGPIPE, SIG_IGN);
  bool remove = false, force = false;
  std::string file, defaults = "/etc/X11/app-defaults/XScreenSaver";
  app.add_flag("--remove", remove, "take the ecrans hacks out of the list again");
  app.add_flag("--force", force, "replace the settings file even when it is read-only");
  app.add_option("--file", file, "the settings file to change (default: ~/.xscreensaver)");
  app.add_option("--defaults", defaults, "xscreensaver's defaults, whose hack list a new file starts from")
      ->capture_default_str();
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so this handler must come first, or --help would be
    // reported as a usage error.
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& error) {
    tell(stderr, std::string(error.what()) + " (see --help)");
    return usage_status;
  }
  if (file.empty()) {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; otherwise the path would become "/.xscreensaver", in the root
    // directory.
    if (home == nullptr || *home == '\0') {
      tell(stderr, "HOME is not set: name the settings file with --file");
      return failure_status;
    }
    file = std::string(home) + "/.xscreensaver";
  }

  const std::vector<std::string> hacks = our_hacks();
  try {
    // The lock comes before the read: two runs that read first would both start from the same
    // text, and the later would undo the earlier. It lasts to the end of the try block, so an
    // exception releases it too.
    const SettingsLock lock(file);
    const std::optional<std::string> before = read_settings_file(file);
    std::string after;
    if (remove) {
      after = before ? remove_hacks(*before, hacks) : std::string();
    } else {
      const std::optional<std::string> stock = before ? std::optional<std::string>("") : read_settings_file(defaults);
      if (!stock) throw SettingsFileError(defaults + ": xscreensaver's defaults are missing (is xscreensaver installed?)");
      after = add_hacks(before.value_or(""), *stock, hacks);
    }
    // The order of these tests matters. A missing file with --remove must end here, or the empty
    // `after` would be written as a new file. The comparison comes before the read-only test, so a
    // run with nothing to change succeeds on a read-only file.
    if (!before && remove) {
      tell(stdout, file + " does not exist: nothing to take out");
    } else if (before && after == *before) {
      tell(stdout, file + (remove ? " lists none of " : " already lists ") + joined(hacks) + ": nothing changed");
    } else if (before && !force && is_read_only(file)) {
      tell(stderr, file + " is read-only: nothing changed (--force replaces it all the same)");
      return failure_status;
    } else {
      // `before` doubles as the backup's contents; it is empty for a file that did not exist, and
      // then no backup is made.
      const std::optional<std::string> backup = replace_settings_file(file, after, before);
      tell(stdout, (remove ? "took " : "added ") + joined(hacks) + (remove ? " out of " : " to ") + file +
                       (backup ? " (the previous file is " + *backup + ")" : ""));
    }
  } catch (const UnreadableSettings& error) {
    tell(stderr, file + ": cannot be read as settings: " + error.what());
    return failure_status;
  } catch (const SettingsFileError& error) {
    tell(stderr, error.what());
    return failure_status;
  }
  return 0;
}
