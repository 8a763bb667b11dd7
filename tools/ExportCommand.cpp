/*
 * Turns the group's suite into an XML property list, writes it to the file or the context's
 * output, then warns of each text that went out as data.
 */
#include "tools/ExportCommand.h"

#include "terminal/Excerpt.h"
#include "tools/FileBytes.h"
#include "tools/PropertyList.h"

namespace tools {

void ExportCommand::declare(cli::Options& options) {
  declareGroup(options, group);
  options.positional("FILE", file, "File to write, or - for standard output").required();
}

cli::ExitStatus ExportCommand::run(Context& context) const {
  auto exported = xmlPropertyList(context.suite(group).dictionaryRepresentation());
  if (file == "-")
    context.out << exported.xml;
  else
    writeFile(file, exported.xml);
  // Warnings come after the write, so a failed write throws before them. They do not change the
  // exit status.
  for (const auto& key : exported.textsAsData)
    context.warn("the text of " + terminal::excerpt(key) +
                 " is no text a property list can carry (not UTF-8, or a control "
                 "character), so it is exported as data");
  return cli::ExitStatus::success;
}

}  // namespace tools
