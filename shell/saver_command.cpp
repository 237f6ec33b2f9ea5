// The command line of a Windows screen saver, said as the window runner's arguments.
#include "saver_command.h"

#include <cctype>
#include <optional>

#include "window_settings.h"

namespace {

constexpr char refusal[] = "A screen saver takes /s, /p HWND or /c, as Windows starts it";

// The letter of a screen saver switch ("/s", "-S", "/P:123", ...) in lower case, or nothing for
// another text, such as the window runner's options ("-root", "--scale").
std::optional<char> switch_letter(const std::string& argument) {
  if (argument.size() < 2 || (argument[0] != '/' && argument[0] != '-')) return std::nullopt;
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(argument[1])));
  if (letter != 's' && letter != 'p' && letter != 'c') return std::nullopt;
  if (argument.size() > 2 && argument[2] != ':') return std::nullopt;
  return letter;
}

// The refusal of a screen saver's command line, naming its arguments in their order.
SaverCommand refused(const std::vector<std::string>& arguments) {
  SaverCommand command;
  command.refusal = refusal + std::string(", not");
  for (const std::string& argument : arguments) command.refusal += " " + argument;
  return command;
}

}  // namespace

SaverCommand read_saver_command(const std::vector<std::string>& arguments, bool screen_saver_file) {
  SaverCommand command;
  if (arguments.empty()) {
    if (screen_saver_file) command.kind = SaverCommand::Kind::settings;
    return command;
  }
  const std::optional<char> letter = switch_letter(arguments[0]);
  if (!letter) {
    command.arguments = arguments;
    return command;
  }
  // The window number: after a colon in the same argument, or as the next argument.
  const std::string& first = arguments[0];
  const bool joined = first.size() > 2;
  std::optional<std::string> number;
  if (joined) number = first.substr(3);
  if (!joined && arguments.size() == 2) number = arguments[1];
  if (arguments.size() > (joined ? 1u : 2u) || (number && number->empty())) return refused(arguments);
  switch (*letter) {
    case 's':
      if (number) return refused(arguments);
      command.arguments = {"-root"};
      return command;
    case 'p':
      // The window runner checks the number, as it does a screen saver's on Linux.
      if (!number) return refused(arguments);
      command.arguments = {"-window-id", *number};
      return command;
    default: {
      command.kind = SaverCommand::Kind::settings;
      if (!number) return command;
      const Parsed<unsigned long> owner = read_window_number(*number);
      if (!owner.refusal.empty()) return refused(arguments);
      command.owner = owner.value;
      return command;
    }
  }
}
