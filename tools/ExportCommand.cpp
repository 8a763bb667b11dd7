#include "tools/ExportCommand.h"

#include "tools/FileBytes.h"
#include "tools/PropertyList.h"

namespace tools {

void ExportCommand::declare(cli::Options& options) {
  declareGroup(options, group);
  options.positional("FILE", file, "File to write, or - for standard output").required();
}

cli::ExitStatus ExportCommand::run(Context& context) const {
  std::string xml = xmlPropertyList(context.suite(group).dictionaryRepresentation());
  if (file == "-")
    context.out << xml;
  else
    writeFile(file, xml);
  return cli::ExitStatus::success;
}

}  // namespace tools
