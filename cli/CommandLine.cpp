// The one source of both programs that uses CLI11: its header costs seconds to compile, so every
// use of it is here, behind cli's own interface.
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <limits>

#include "cli/Choices.h"
#include "cli/Completion.h"
#include "cli/Nearest.h"
#include "cli/Options.h"
#include "cli/UnknownCommand.h"
#include "terminal/Excerpt.h"
#include "terminal/Joined.h"

namespace cli {

// What the parse needs to know of a command beyond what CLI11 keeps: which options take a value
// (to find the positionals among the words), and its rest of words taken as they are.
struct CommandShape {
  // Stays empty in the first shape, which describes the program itself.
  std::string name;
  // Kept as declared and compared with whole words, so "--size" matches and the word after it is
  // its value, while "--size=3" does not match and counts as one word.
  std::vector<std::string> valueOptions;
  // Counts the single positionals declared so far; positionals() does not add to it.
  std::size_t positionals = 0;
  // The command's own variable, which has to outlive the parse; null when the command takes no
  // rest.
  std::vector<std::string>* rest = nullptr;
  bool (*beginsRest)(const std::string&) = nullptr;
  std::size_t positionalsBeforeRest = 0;
};

namespace {

// The longest a message quotes a whole CLI11 message of its own, which may echo values.
constexpr std::size_t kMessageLength = 300;

// A CLI11 check returns its complaint, so an empty string means that the value passes.
std::string nonEmpty(const std::string& text) {
  return text.empty() ? "the value is empty" : std::string();
}

// A range of 1 to 9 reads "from 1 to 9"; with the largest 64-bit value as its upper end it reads
// "from 1 on".
std::string wholeNumberRefusal(const std::string& text, std::int64_t least, std::int64_t most) {
  std::string range = "from " + std::to_string(least);
  range += most == std::numeric_limits<std::int64_t>::max() ? " on" : " to " + std::to_string(most);
  return terminal::quoted(text) + " is no whole number " + range;
}

std::optional<std::int64_t> wholeNumber(const std::string& text, std::int64_t least,
                                        std::int64_t most) {
  std::int64_t value = 0;
  // from_chars skips no leading space or plus sign and stops at the first character it cannot use:
  // "12x" yields 12 with `end` short of the text's end, and is refused for that. A number beyond
  // 64 bits comes back as an error.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < least ||
      value > most)
    return std::nullopt;
  return value;
}

std::vector<std::string> optionNames(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    // CLI11 keeps names without their dashes; they are put back so that the names compare with
    // what was typed.
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  }
  return names;
}

const CLI::App* chosenCommand(const CLI::App& app) {
  // Without a filter this gives the subcommands that were parsed, not all those declared.
  auto chosen = app.get_subcommands();
  return chosen.empty() ? nullptr : chosen.front();
}

// The first word no option or positional took: an option named with the nearest one there is,
// of the command's and the program's.
std::string unexpectedReason(const CLI::App& app) {
  // The argument makes CLI11 include the words left over in subcommands.
  const std::vector<std::string> words = app.remaining(true);
  if (words.empty()) return "unexpected arguments";
  const std::string& word = words.front();
  // A lone dash is treated as a plain word, not as an option.
  if (!word.starts_with('-') || word == "-") return "unexpected argument " + terminal::quoted(word);
  // Cuts off an attached value, so "--colour=red" is quoted and matched as "--colour"; without "="
  // the whole word stays.
  const std::string name = word.substr(0, word.find('='));
  std::vector<std::string> names = optionNames(app);
  if (const CLI::App* command = chosenCommand(app)) {
    auto own = optionNames(*command);
    names.insert(names.end(), own.begin(), own.end());
  }
  std::string reason = "no option " + terminal::quoted(name);
  if (auto nearest = nearestName(name, names)) reason += "; did you mean \"" + *nearest + "\"?";
  return reason;
}

std::string refusalReason(const CLI::App& app, const CLI::ParseError& error) {
  // CLI11 raises this error for a missing command and for a missing required option alike.
  // missingCommandReason gives nothing once a command was chosen, and the error's own message is
  // then used below.
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    if (auto reason = missingCommandReason(app)) return *reason;
  }
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) return unexpectedReason(app);
  return terminal::excerpt(error.what(), kMessageLength);
}

bool isIn(const std::vector<std::string>& names, const std::string& word) {
  return std::find(names.begin(), names.end(), word) != names.end();
}

}  // namespace

// Option

Option& Option::required() {
  option_->required();
  return *this;
}

Option& Option::excludes(const Option& other) {
  option_->excludes(other.option_);
  return *this;
}

Option& Option::needs(const Option& other) {
  option_->needs(other.option_);
  return *this;
}

bool Option::given() const {
  // The count is filled in by the parse, so before it the answer is false.
  return option_->count() > 0;
}

Option& Option::typeName(const std::string& name) {
  option_->type_name(name);
  return *this;
}

// Options

Option Options::text(const std::string& name, std::string& target, const std::string& help) {
  // Tells setAsideRest that the word after this option is its value and not a positional.
  shape_->valueOptions.push_back(name);
  // The callback keeps a reference to `target` and runs during the parse, so `target` has to live
  // until then.
  auto* option = app_->add_option_function<std::string>(
      name, [&target](const std::string& text) { target = text; }, help);
  option->check(nonEmpty);
  return Option(option);
}

Option Options::text(const std::string& name, std::optional<std::string>& target,
                     const std::string& help) {
  shape_->valueOptions.push_back(name);
  // The target is assigned only when the option is given, so an optional that starts empty still
  // shows afterwards that the option was left out.
  auto* option = app_->add_option_function<std::string>(
      name, [&target](const std::string& text) { target = text; }, help);
  option->check(nonEmpty);
  return Option(option);
}

Option Options::flag(const std::string& name, bool& target, const std::string& help) {
  // A flag takes no following word, so it is not entered among the value options.
  return Option(app_->add_flag(name, target, help));
}

Option Options::number(const std::string& name, std::int64_t& target, std::int64_t least,
                       std::int64_t most, const std::string& help) {
  shape_->valueOptions.push_back(name);
  auto* option = app_->add_option_function<std::string>(
      name,
      [&target, least, most](const std::string& text) { target = *wholeNumber(text, least, most); },
      help);
  option->check([least, most](const std::string& text) {
    return wholeNumber(text, least, most) ? std::string() : wholeNumberRefusal(text, least, most);
  });
  option->type_name("INT");
  return Option(option);
}

Option Options::number(const std::string& name, int& target, int least, int most,
                       const std::string& help) {
  shape_->valueOptions.push_back(name);
  auto* option = app_->add_option_function<std::string>(
      name,
      [&target, least, most](const std::string& text) {
        // Both bounds are ints, so a value that lies between them fits the cast.
        target = int(*wholeNumber(text, least, most));
      },
      help);
  option->check([least, most](const std::string& text) {
    return wholeNumber(text, least, most) ? std::string() : wholeNumberRefusal(text, least, most);
  });
  option->type_name("INT");
  return Option(option);
}

Option Options::choice(const std::string& name, std::string& target, const Choices& choices,
                       const std::string& typeName, const std::string& what) {
  shape_->valueOptions.push_back(name);
  return Option(addChoiceOption(*app_, name, target, choices, typeName, what));
}

Option Options::positional(const std::string& name, std::string& target, const std::string& help) {
  // Counted so that rest() can record how many positionals come before it. Unlike text(), this
  // adds no check against an empty value.
  ++shape_->positionals;
  return Option(app_->add_option_function<std::string>(
      name, [&target](const std::string& text) { target = text; }, help));
}

Option Options::positional(const std::string& name, std::optional<std::string>& target,
                           const std::string& help) {
  ++shape_->positionals;
  return Option(app_->add_option_function<std::string>(
      name, [&target](const std::string& text) { target = text; }, help));
}

Option Options::positionals(const std::string& name, std::vector<std::string>& target,
                            const std::string& help) {
  // A list takes an open number of words, so it is not counted among the positionals that
  // setAsideRest steps over.
  return Option(app_->add_option(name, target, help));
}

Option Options::rest(const std::string& name, std::vector<std::string>& target,
                     bool (*begins)(const std::string&), const std::string& help) {
  shape_->rest = &target;
  shape_->beginsRest = begins;
  // The count is copied at this moment, so the positionals that precede the rest have to be
  // declared before this call.
  shape_->positionalsBeforeRest = shape_->positionals;
  // CLI11 knows the same target as a list, so it appears in the help and can receive words that
  // come before the rest begins.
  return positionals(name, target, help);
}

// CommandLine

CommandLine::CommandLine(std::string program, const std::string& description,
                         const std::string& version)
    : program_(std::move(program)), app_(std::make_unique<CLI::App>(description, program_)) {
  app_->require_subcommand(1);
  // Passes options a command does not know up to the program, so global options may also follow
  // the command's name.
  app_->fallthrough();
  app_->set_version_flag("--version", version);
  // The program's shape comes first, which puts the command with index i at shapes_[i + 1]. Each
  // shape is allocated by itself, so the one an Options object refers to stays in place while the
  // vector grows.
  shapes_.push_back(std::make_unique<CommandShape>());
  options_.push_back(std::unique_ptr<Options>(new Options(*app_, *shapes_.back())));
}

// Defined here because unique_ptr can delete CLI::App and CommandShape only where they are
// complete types.
CommandLine::~CommandLine() = default;

Options& CommandLine::global() {
  return *options_.front();
}

Options& CommandLine::command(const std::string& name, const std::string& help) {
  CLI::App* command = app_->add_subcommand(name, help);
  shapes_.push_back(std::make_unique<CommandShape>());
  shapes_.back()->name = name;
  options_.push_back(std::unique_ptr<Options>(new Options(*command, *shapes_.back())));
  return *options_.back();
}

namespace {

// Takes the rest of the chosen command's words out of `words`, as its shape says; none when
// the command takes no rest.
std::vector<std::string> setAsideRest(std::vector<std::string>& words,
                                      const std::vector<std::unique_ptr<CommandShape>>& shapes) {
  // This runs before CLI11 sees the words, so words in the rest that look like options are not
  // parsed as options of this program.
  const CommandShape& program = *shapes.front();
  auto word = words.begin();
  // Finds the command's name, the first word without a dash that is no option's value. If --size
  // takes a value, "--size 3 show" steps over two words and stops at "show".
  while (word != words.end() && word->starts_with("-"))
    word += isIn(program.valueOptions, *word) && word + 1 != words.end() ? 2 : 1;
  if (word == words.end()) return {};
  // The search starts after the program's own shape.
  auto shape = std::find_if(shapes.begin() + 1, shapes.end(),
                            [&](const auto& candidate) { return candidate->name == *word; });
  if (shape == shapes.end() || !(*shape)->rest) return {};
  // The positionals before the rest; after a "--" they may begin with a dash.
  bool literal = false;
  ++word;
  // With one positional before the rest and --size taking a value, "--size 3 file -x" goes like
  // this: --size and 3 are passed together, "file" raises `found` to 1, and the loop ends with
  // `word` at -x.
  for (std::size_t found = 0; word != words.end() && found < (*shape)->positionalsBeforeRest;
       ++word) {
    if (!literal && *word == "--")
      literal = true;
    else if (literal || !word->starts_with("-"))
      ++found;
    else if ((isIn((*shape)->valueOptions, *word) || isIn(program.valueOptions, *word)) &&
             word + 1 != words.end())
      ++word;
  }
  // Words ahead of the first one that beginsRest accepts stay in `words` for CLI11. If it accepts
  // none, the rest is empty and nothing is erased.
  auto begin = std::find_if(word, words.end(), (*shape)->beginsRest);
  std::vector<std::string> rest(begin, words.end());
  words.erase(begin, words.end());
  return rest;
}

}  // namespace

CommandLine::Parsed CommandLine::parse(int argc, const char* const* argv) {
  // Drops the program's name; with an argc of 0 the range is empty.
  std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
  std::vector<std::string> rest = setAsideRest(words, shapes_);
  std::reverse(words.begin(), words.end());  // as CLI11 takes a vector
  try {
    app_->parse(words);
  } catch (const CLI::Success& requested) {
    // Requests for help or the version arrive as exceptions. exit() prints their text, and the
    // status is success only if outputWritten says so.
    app_->exit(requested);
    return {std::nullopt,
            outputWritten(program_) ? int(ExitStatus::success) : int(ExitStatus::failure)};
  } catch (const CLI::ParseError& error) {
    report(program_, refusalReason(*app_, error));
    return {std::nullopt, int(ExitStatus::usage)};
  }
  // The empty filter gives all the declared commands in their order of declaration, so `i` is also
  // the index runProgram uses for its rows.
  const auto commands = app_->get_subcommands({});
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (!commands[i]->parsed()) continue;
    // Appended rather than assigned, since CLI11 may already have put earlier words into the
    // target.
    if (auto* target = shapes_[i + 1]->rest)
      target->insert(target->end(), rest.begin(), rest.end());
    return {i, int(ExitStatus::success)};
  }
  // A fallback, as require_subcommand(1) normally makes the parse throw when no command is given.
  report(program_, "give a command");
  return {std::nullopt, int(ExitStatus::usage)};
}

// The parts of Choices.h and UnknownCommand.h that speak to CLI11.

CLI::Option* addChoiceOption(CLI::App& command, const std::string& option, std::string& target,
                             const Choices& choices, const std::string& valueName,
                             const std::string& what) {
  std::string help = what + ": " + choices.listed();
  // The default is read from `target` now, so it has to be set before the option is declared.
  if (!target.empty()) help += " (default " + target + ")";
  auto* added = command.add_option(option, target, help);
  added->type_name(valueName);
  // The check runs later, during the parse, so it holds its own copy of the choices.
  added->check([choices](const std::string& text) {
    return choices.accepts(text) ? std::string() : choices.refusal(text);
  });
  return added;
}

std::optional<std::string> missingCommandReason(const CLI::App& app) {
  // Once a command was chosen, the error is about something else.
  if (!app.get_subcommands().empty()) return std::nullopt;
  std::vector<std::string> commands;
  for (const CLI::App* command : app.get_subcommands({})) commands.push_back(command->get_name());
  const std::string known = " (commands: " + terminal::joined(commands, ", ") + ")";
  std::optional<std::string> unknownOption;
  for (const std::string& word : app.remaining()) {
    if (word.starts_with('-')) {
      // Only the first unknown option is remembered, and the loop goes on: a plain word later in
      // the line is taken for a mistyped command and reported first. "--fast shwo" is thus
      // answered about "shwo".
      if (!unknownOption) unknownOption = word;
      continue;
    }
    std::string reason = "no command " + terminal::quoted(word);
    if (auto nearest = nearestName(word, commands))
      reason += "; did you mean \"" + *nearest + "\"?";
    return reason + known;
  }
  if (unknownOption)
    return "no option " + terminal::quoted(*unknownOption) + " before the command; give a command" +
           known;
  return "give a command" + known;
}

}  // namespace cli
