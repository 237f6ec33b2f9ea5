// snapshot: runs one of the programs on the simulated platform and writes what its screen shows.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <utility>

#include "machine.h"
#include "png_file.h"
#include "process_start.h"
#include "program_table.h"
#include "runners.h"
#include "snapshot_arguments.h"

namespace {

// A bad command line ends with 2, apart from the 1 of output that could not be written; the
// simulated program's own status is only printed and never becomes the exit status.
constexpr int usage_status = 2;

// A CLI11 check that accepts what the parser accepts; the message names the expected form.
CLI::Validator form_check(bool (*accepts)(std::string_view), const std::string& form) {
  // An empty string tells CLI11 that the value is accepted, any other text is its error message.
  // The lambda holds copies of the function pointer and the form, as the app calls it after this
  // function has returned.
  return CLI::Validator(
      [accepts, form](const std::string& text) { return accepts(text) ? std::string() : "expected " + form; }, form);
}

}  // namespace

int main(int argc, char** argv) {
  // Kept until the report has been printed, where a closed standard output counts as a failed run.
  const bool output_closed = prepare_standard_streams();
  // Installed as ecrans-snapshot, snapshot in the build tree: messages name it as it was called.
  const std::string tool_name = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "snapshot";
  CLI::App app("Runs a program on the simulated clock and writes its screen as a 640x480 indexed PNG.", tool_name);
  std::string program, start_text = "12:00:00.00", until_text, drive, out;
  std::vector<std::string> key_texts;
  std::vector<std::string> names;
  for (const auto& entry : listed_programs()) names.emplace_back(entry.name);
  app.add_option("PROGRAM", program, "the program to run")->required()->check(CLI::IsMember(names));
  // The check calls the same parser that reads the value below, so a text that passes here can be
  // dereferenced there without another test.
  const auto time_form = form_check([](std::string_view t) { return parse_time_of_day(t).has_value(); }, "HH:MM:SS.CC");
  app.add_option("--start", start_text, "simulated time of day at the start (default 12:00:00.00)")->check(time_form);
  app.add_option("--until", until_text, "stop when the simulated clock reaches this time (default: one second later)")
      ->check(time_form);
  // The vector takes several keystrokes, each checked by itself.
  app.add_option("--key", key_texts, "a keystroke at a simulated time; KEY is esc, enter, space, tab, backspace, "
                                     "f1-f12, up, down, left, right, home, end, pgup, pgdn, ins, del or one character")
      ->check(form_check([](std::string_view t) { return parse_timed_key(t).has_value(); }, "HH:MM:SS.CC=KEY"));
  app.add_option("--drive", drive, "the directory that stands for drive C")->check(CLI::ExistingDirectory);
  // With an empty name refused here, an empty `out` below can only mean that no picture was asked
  // for.
  app.add_option("--out", out, "write the screen to this PNG file")
      ->check(CLI::Validator([](const std::string& name) { return name.empty() ? "an empty file name" : ""; }, "FILE"));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& error) {
    std::cerr << tool_name << ": " << error.what() << " (see " << tool_name << " --help)\n";
    return usage_status;
  }

  // The default start text does not come from the command line, so it must itself stay in the form
  // the parser takes.
  const TimeOfDay start = *parse_time_of_day(start_text);
  // Times are counted in hundredths, so 100 is one second: a start of 12:00:00.00 runs until
  // 12:00:01.00.
  const TimeOfDay until = until_text.empty() ? from_hundredths(to_hundredths(start) + 100) : *parse_time_of_day(until_text);
  std::vector<ScriptedKey> keys;
  for (const auto& text : key_texts) keys.push_back(*parse_timed_key(text));
  ProgramBody body = nullptr;
  for (const auto& [name, program_body] : listed_programs()) {
    // IsMember has already held the name against this same table, so a body is found and the null
    // pointer does not reach the run.
    if (name == program) body = program_body;
  }

  const std::filesystem::path drive_c = drive.empty() ? default_drive_c() : std::filesystem::path(drive);
  // The keys go in as ordered on the command line; they are not sorted by time here.
  const SimulatedRun run = run_simulated(body, program, drive_c, start, until, std::move(keys));
  if (run.ended) {
    std::printf("ended with status %d at %s\n", run.outcome.status, format_time_of_day(run.at).c_str());
    if (run.outcome.status == 255) std::printf("%s\n", run.outcome.report.c_str());
  } else {
    std::printf("running at %s\n", format_time_of_day(run.at).c_str());
  }
  // The report line is the tool's result: losing it (standard output closed, full or a broken pipe)
  // is a failure as much as an unwritten picture.
  if (output_closed || std::fflush(stdout) != 0 || std::ferror(stdout)) {
    // This return comes before the picture is written, so a lost report also leaves the --out file
    // as it was.
    std::fprintf(stderr, "%s: cannot write the standard output\n", tool_name.c_str());
    return 1;
  }
  if (!out.empty()) {
    const std::string failure = write_indexed_png(out, run.frame);
    if (!failure.empty()) {
      std::fprintf(stderr, "%s: cannot write %s: %s\n", tool_name.c_str(), out.c_str(), failure.c_str());
      return 1;
    }
  }
  return 0;
}
