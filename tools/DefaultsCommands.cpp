#include "tools/DefaultsCommands.h"

#include <simdjson.h>

#include <charconv>

#include "platform/foundation/GroupsDirectory.h"
#include "tools/HexCoding.h"

namespace tools {
namespace {

using foundation::UserDefaults;

// The suite, or the reason there is none (printed to `err`).
std::optional<UserDefaults> openSuite(const SuiteLocation& location, std::ostream& err,
                                      ExitStatus& status) {
  if (!foundation::groupsDirectory::isValidGroupIdentifier(location.group)) {
    err << "defaults: not a group identifier (letters, digits, '.', '-', '_'): " << location.group
        << '\n';
    status = ExitStatus::usage;
    return std::nullopt;
  }
  auto groups = location.groupsDirectory ? location.groupsDirectory
                                         : foundation::groupsDirectory::fromEnvironment();
  if (!groups) {
    err << "defaults: no groups folder: give --groups or set APP_GROUPS_DIR\n";
    status = ExitStatus::failure;
    return std::nullopt;
  }
  // The reason matters: a sound suite on a full disk is no damaged file to be thrown away.
  try {
    return UserDefaults::openOrThrow(location.group, *groups);
  } catch (const foundation::UserDefaultsError& error) {
    err << "defaults: " << foundation::groupsDirectory::suiteFile(*groups, location.group).string()
        << ": " << error.what() << '\n';
    status = ExitStatus::failure;
    return std::nullopt;
  }
}

std::string shortest(double value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string printable(const UserDefaults::Value& value) {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return std::to_string(*integer);
  if (const auto* real = std::get_if<double>(&value)) return shortest(*real);
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  auto bytes = std::get<foundation::Data>(value).view();
  if (simdjson::validate_utf8(bytes.data(), bytes.size())) return std::string(bytes);
  return hexString(bytes);
}

ExitStatus readCommand(const SuiteLocation& location, const std::optional<std::string>& key,
                       std::ostream& out, std::ostream& err) {
  ExitStatus status = ExitStatus::success;
  auto suite = openSuite(location, err, status);
  if (!suite) return status;
  try {
    if (key) {
      auto value = suite->object(*key);
      if (!value) {
        err << "defaults: the key " << *key << " does not exist in " << location.group << '\n';
        return ExitStatus::failure;
      }
      out << printable(*value) << '\n';
      return ExitStatus::success;
    }
    for (const auto& entry : suite->dictionaryRepresentation())
      out << entry.key << " = " << printable(entry.value) << '\n';
  } catch (const foundation::UserDefaultsError& error) {
    err << "defaults: " << error.what() << '\n';
    return ExitStatus::failure;
  }
  return ExitStatus::success;
}

ExitStatus writeCommand(const SuiteLocation& location, const std::string& key,
                        const UserDefaults::Value& value, std::ostream& err) {
  ExitStatus status = ExitStatus::success;
  auto suite = openSuite(location, err, status);
  if (!suite) return status;
  try {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) suite->setInteger(*integer, key);
    if (const auto* real = std::get_if<double>(&value)) suite->setDouble(*real, key);
    if (const auto* text = std::get_if<std::string>(&value)) suite->setString(*text, key);
    if (const auto* data = std::get_if<foundation::Data>(&value)) suite->setData(*data, key);
  } catch (const foundation::UserDefaultsError& error) {
    err << "defaults: " << error.what() << '\n';
    return ExitStatus::failure;
  }
  return ExitStatus::success;
}

ExitStatus deleteCommand(const SuiteLocation& location, const std::optional<std::string>& key,
                         std::ostream& err) {
  ExitStatus status = ExitStatus::success;
  auto suite = openSuite(location, err, status);
  if (!suite) return status;
  try {
    if (!key) {
      suite->removeAllObjects();
      return ExitStatus::success;
    }
    if (!suite->object(*key)) {
      err << "defaults: the key " << *key << " does not exist in " << location.group << '\n';
      return ExitStatus::failure;
    }
    suite->removeObject(*key);
  } catch (const foundation::UserDefaultsError& error) {
    err << "defaults: " << error.what() << '\n';
    return ExitStatus::failure;
  }
  return ExitStatus::success;
}

}  // namespace tools
