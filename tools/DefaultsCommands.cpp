/*
 * Carries out the operations on one group's settings suite. Each command goes through openSuite,
 * which turns a bad group name, a missing groups folder or a suite that will not open into a
 * CommandFailure, and then works on the suite it gets back. Commands that change the suite open it
 * for writing, the others for reading. Results go to the caller's stream, or for an export to a
 * file if one is named.
 */
#include "tools/DefaultsCommands.h"

#include "platform/foundation/GroupsDirectory.h"
#include "tools/CommandFailure.h"
#include "tools/FileBytes.h"
#include "tools/PropertyList.h"
#include "tools/TechniqueCheck.h"
#include "tools/ValueText.h"

namespace tools {
namespace {

using foundation::UserDefaults;

// What a group without a suite means to a command: a failure, or an empty suite to start from.
enum class Absent { isFailure, isEmpty };

// The suite, or a CommandFailure saying why there is none.
UserDefaults openSuite(const SuiteLocation& location, UserDefaults::Use use, Absent absent) {
  // Comes before the name is used to open a suite or to build a path, and is the one failure here
  // with the usage status.
  if (!foundation::groupsDirectory::isValidGroupIdentifier(location.group))
    throw CommandFailure(
        ExitStatus::usage,
        "not a group identifier (letters, digits, '.', '-', '_'): " + location.group);
  // A directory in the location wins; the environment is asked only when there is none.
  auto groups = location.groupsDirectory ? location.groupsDirectory
                                         : foundation::groupsDirectory::fromEnvironment();
  if (!groups)
    throw CommandFailure(ExitStatus::failure,
                         "no groups folder: give --groups or set APP_GROUPS_DIR");
  std::optional<UserDefaults> suite;
  // The reason matters: a sound suite on a full disk is no damaged file to be thrown away.
  try {
    suite = UserDefaults::openOrThrow(location.group, *groups, use);
  } catch (const foundation::UserDefaultsError& error) {
    throw CommandFailure(ExitStatus::failure,
                         foundation::groupsDirectory::suiteFile(*groups, location.group).string() +
                             ": " + error.what());
  }
  // A suite that does not exist gets this far without an error only if opening it did not throw,
  // so absence needs its own test.
  if (absent == Absent::isFailure && !suite->exists())
    throw CommandFailure(ExitStatus::failure, "the group " + location.group +
                                                  " has no settings suite in " + groups->string());
  return std::move(*suite);
}

// Looks the key up and turns an absent one into a CommandFailure, so callers go on with a value in
// hand.
UserDefaults::Value valueOf(const UserDefaults& suite, const SuiteLocation& location,
                            const std::string& key) {
  auto value = suite.object(key);
  if (!value)
    throw CommandFailure(ExitStatus::failure,
                         "the key " + key + " does not exist in " + location.group);
  return std::move(*value);
}

}  // namespace

void readCommand(const SuiteLocation& location, const std::optional<std::string>& key, bool json,
                 std::ostream& out) {
  auto suite = openSuite(location, UserDefaults::Use::reading, Absent::isFailure);
  if (key) {
    auto value = valueOf(suite, location, *key);
    out << (json ? jsonText(value) : printable(value)) << '\n';
    return;
  }
  // Without a key the whole suite is printed: one JSON text, or a "key = value" entry for each
  // key.
  auto entries = suite.dictionaryRepresentation();
  if (json) {
    out << jsonText(entries) << '\n';
    return;
  }
  for (const auto& entry : entries) out << entry.key << " = " << printable(entry.value) << '\n';
}

void readTypeCommand(const SuiteLocation& location, const std::string& key, std::ostream& out) {
  auto suite = openSuite(location, UserDefaults::Use::reading, Absent::isFailure);
  auto value = valueOf(suite, location, key);
  out << "Type is " << typeName(value) << '\n';
}

void writeCommand(const SuiteLocation& location, const std::string& key,
                  const UserDefaults::Value& value) {
  // isEmpty lets the first write to a group go ahead where the other setting would refuse it.
  openSuite(location, UserDefaults::Use::writing, Absent::isEmpty).setObject(value, key);
}

void deleteCommand(const SuiteLocation& location, const std::optional<std::string>& key) {
  auto suite = openSuite(location, UserDefaults::Use::writing, Absent::isFailure);
  if (!key) {
    suite.removeAllObjects();
    return;
  }
  // The value is dropped; the call is there to fail on an absent key before anything is removed.
  valueOf(suite, location, *key);
  suite.removeObject(*key);
}

void exportCommand(const SuiteLocation& location, const std::string& file, std::ostream& out) {
  auto suite = openSuite(location, UserDefaults::Use::reading, Absent::isFailure);
  std::string xml = xmlPropertyList(suite.dictionaryRepresentation());
  if (file == "-")
    out << xml;
  else
    writeFile(file, xml);
}

void importCommand(const SuiteLocation& location, const std::string& file) {
  auto suite = openSuite(location, UserDefaults::Use::writing, Absent::isEmpty);
  // The input is read and parsed in full before replaceAllObjects is entered, so a list that is
  // refused leaves the entries alone.
  suite.replaceAllObjects(entriesOfPropertyList(readInput(file, UserDefaults::valueLengthLimit())));
}

void checkCommand(const SuiteLocation& location, std::ostream& out) {
  out << checkTechniques(openSuite(location, UserDefaults::Use::reading, Absent::isFailure))
      << '\n';
}

}  // namespace tools
