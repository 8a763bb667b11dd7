#include "tools/WriteCommand.h"

#include "technique/WidgetTechnique.h"
#include "terminal/Excerpt.h"
#include "tools/TechniqueCheck.h"
#include "tools/WriteValue.h"

namespace tools {

void WriteCommand::declare(cli::Options& options) {
  declareGroup(options, group);
  options.positional("KEY", key, "Key to write").required();
  // The type flags are written with one dash, as the desktop program has them, and the values
  // after them are taken as they are: a dash, brackets or braces included. Words before any
  // type flag are no value of a known type; the flags are named for them.
  options.rest("VALUE", value, looksLikeTypeFlag, "The type and the value: " + valueUsage());
}

cli::ExitStatus WriteCommand::run(Context& context) const {
  auto stored = valueFromArguments(value, foundation::UserDefaults::valueLengthLimit());
  if (!isUTF8(key))
    throw cli::Failure(cli::ExitStatus::usage, "the key is not UTF-8: " + terminal::excerpt(key));
  auto suite = context.suite(group);
  suite.setObject(stored, key);
  // The main app may store techniques the widget cannot read; so may this, but not unsaid.
  if (key == tovel::kTechniqueDataKey) {
    try {
      checkTechniques(suite);
    } catch (const cli::Failure& unreadable) {
      context.warn(std::string("stored, but the widget cannot read it: ") + unreadable.what());
    }
  }
  return cli::ExitStatus::success;
}

}  // namespace tools
