#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Completion.h"
#include "cli/Failure.h"
#include "cli/Options.h"

namespace cli {

// What runs a command once its options are parsed.
template <typename Context>
using Run = std::function<ExitStatus(Context&)>;

// For a program whose commands need nothing prepared before they run.
struct NoNeeds {};

// One row of a program's table of commands. `Context` is what the program hands every command
// (its global options, what it prepared); `Needs` is the program's own word for what a
// command needs before it can run, which the program reads off the chosen row.
template <typename Context, typename Needs = NoNeeds>
struct Command {
  std::string_view name;
  std::string_view help;
  Needs needs{};
  // Declares the command's options, bound to a value of its own, and gives back what runs it.
  Run<Context> (*declare)(Options&) = nullptr;

  // The row of a command whose options are the fields of `Settings`, a struct with
  //   void declare(cli::Options&);             binds its fields to options
  //   cli::ExitStatus run(Context&) const;     runs the command with them
  // Options several commands share are a struct of their own, a field of each that takes
  // them, declared from each one's declare.
  template <typename Settings>
  static constexpr Command of(std::string_view name, std::string_view help, Needs needs = {}) {
    return Command{name, help, needs, &declared<Settings>};
  }

 private:
  template <typename Settings>
  static Run<Context> declared(Options& options) {
    auto settings = std::make_shared<Settings>();
    settings->declare(options);
    return [settings](Context& context) { return std::as_const(*settings).run(context); };
  }
};

// A program's main: adds every row of `commands` to `line`, parses the arguments and, when they
// chose a command, gives `start` its row and its run: `start` prepares what the row needs and
// runs it. Returns the exit status (see CommandLine::parse and completed).
template <typename Commands, typename Start>
int runProgram(CommandLine& line, const Commands& commands, int argc, const char* const* argv,
               Start start) {
  using Row = std::remove_cvref_t<decltype(*std::begin(commands))>;
  std::vector<const Row*> rows;
  std::vector<std::invoke_result_t<decltype(Row::declare), Options&>> runs;
  for (const Row& row : commands) {
    rows.push_back(&row);
    runs.push_back(row.declare(line.command(std::string(row.name), std::string(row.help))));
  }
  const CommandLine::Parsed parsed = line.parse(argc, argv);
  if (!parsed.command) return parsed.status;
  return completed(line.program(),
                   [&] { return start(*rows[*parsed.command], runs[*parsed.command]); });
}

}  // namespace cli
