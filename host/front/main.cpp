#include <signal.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli/Choices.h"
#include "cli/UnknownCommand.h"
#include "host/commands/Commands.h"
#include "host/commands/Devices.h"
#include "host/commands/Drawing.h"
#include "host/commands/Gallery.h"
#include "host/commands/PhoneSettings.h"
#include "host/commands/Previews.h"
#include "host/commands/Screenshots.h"
#include "host/output/StandardOutput.h"
#include "host/output/SuiteNotice.h"
#include "host/preview/LivePreview.h"
#include "host/settings/DeviceProfile.h"
#include "host/settings/SettingsTable.h"
#include "host/support/HostError.h"
#include "platform/foundation/GroupsDirectory.h"
#include "platform/names/NameTable.h"
#include "platform/ui/ColorScheme.h"
#include "platform/ui/ContentSizeCategory.h"
#include "terminal/TerminalText.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFailure = 1;
constexpr int kBadUsage = 2;
// How long the extension may take per request, in seconds; tests shorten it.
constexpr const char* kTimeLimitVariable = "WIDGETHOST_TIME_LIMIT";
constexpr foundation::OperatingSystemVersion kOldestOS{16, 0, 0};

// The bundle built beside the host: <dir of widgethost>/../TovelWidgets.appex.
fs::path bundleBesideHost() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return fs::path("TovelWidgets.appex");
  return self.parent_path().parent_path() / "TovelWidgets.appex";
}

std::chrono::milliseconds timeLimit() {
  const char* text = std::getenv(kTimeLimitVariable);
  if (!text) return std::chrono::milliseconds(10'000);
  char* end = nullptr;
  double seconds = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(seconds > 0) || seconds > 3600)
    throw host::UsageError(std::string(kTimeLimitVariable) + " is no number of seconds");
  return std::chrono::milliseconds(long(seconds * 1000));
}

struct Texts {
  std::string extension, groups, os = "18.0", now, device, kind, family = "systemSmall";
  bool json = false, tree = false;
  std::string request = "timeline", mode = "fullColor", out;
  std::string locale, appearance = "light", textSize = "large", tint = "#FFFFFF";
  int hours = 0;  // required on the command line
  std::string preview;
  int entry = 1;
  std::string seed, devices;
  bool readOnly = false;
  bool previews = false;
  int tolerance = 0;
  std::int64_t maxDifferingPixels = 0;
  host::PacingRules pacing;
  int minimumInterval = int(pacing.minimumInterval.count());
  int port = 0;
  bool writable = false;
};

host::Color tintOption(const std::string& text) {
  try {
    return host::tintNamed(text);
  } catch (const host::SettingError& error) {
    throw host::UsageError(std::string("--tint: ") + error.what());
  }
}

// Seeds JSON readers take exactly: whole numbers up to 2^53 - 1.
constexpr std::uint64_t kLargestSeed = (std::uint64_t(1) << 53) - 1;

std::optional<std::uint64_t> seedOption(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t seed = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (error != std::errc() || end != text.data() + text.size() || seed > kLargestSeed)
    throw host::UsageError("--seed: \"" + text + "\" is no whole number from 0 to " +
                           std::to_string(kLargestSeed));
  return seed;
}

host::EntryRequest requestOption(const std::string& text) {
  auto request = names::parse<host::EntryRequest>(text);
  if (!request)
    throw host::UsageError("--request: placeholder, snapshot or timeline, not \"" + text + "\"");
  return *request;
}

std::vector<std::string> devicesOption(const std::string& text) {
  std::vector<std::string> devices;
  std::size_t start = 0;
  while (start <= text.size() && !text.empty()) {
    std::size_t comma = std::min(text.find(',', start), text.size());
    devices.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return devices;
}

host::GlobalOptions globalOptions(const Texts& texts) {
  host::GlobalOptions options;
  options.extensionDirectory =
      texts.extension.empty() ? bundleBesideHost() : fs::path(texts.extension);
  // The extension reads the suite where the host would: --groups, else what the environment
  // names, so an inherited APP_GROUPS_DIR reaches it.
  options.groupsDirectory = texts.groups.empty() ? foundation::groupsDirectory::fromEnvironment()
                                                 : std::optional<fs::path>(texts.groups);
  auto os = foundation::OperatingSystemVersion::parse(texts.os);
  if (!os) throw host::UsageError("--os: \"" + texts.os + "\" is no version X.Y");
  if (*os < kOldestOS)
    throw host::UsageError("--os: " + os->text() + " is older than " + kOldestOS.text() +
                           ", the oldest OS the extension runs on");
  options.os = *os;
  if (!texts.now.empty()) {
    options.now = foundation::Date::fromISO8601(texts.now);
    if (!options.now) throw host::UsageError("--now: \"" + texts.now + "\" is no ISO-8601 instant");
  }
  options.device = texts.device;
  options.seed = seedOption(texts.seed);
  options.readOnly = texts.readOnly;
  options.timeLimit = timeLimit();
  host::applyPhoneSettings(options, texts.locale, texts.appearance, texts.textSize);
  return options;
}

// The previews come from the preview build beside the host, unless --extension names a bundle.
host::GlobalOptions previewBuildOptions(const Texts& texts) {
  host::GlobalOptions options = globalOptions(texts);
  if (texts.extension.empty())
    options.extensionDirectory = host::previewBundleBeside(bundleBesideHost());
  return options;
}

host::WidgetSource sourceOption(const Texts& texts) {
  return texts.previews ? host::WidgetSource::previews : host::WidgetSource::widgets;
}

widgetkit::WidgetFamily familyOption(const Texts& texts) {
  auto family = host::familyNamed(texts.family);
  if (!family) throw host::UsageError("--family: no widget family \"" + texts.family + "\"");
  return *family;
}

host::EntriesOptions entriesOptions(const Texts& texts, host::EntryRequest request) {
  auto family = familyOption(texts);
  host::OutputForm form = texts.json   ? host::OutputForm::json
                          : texts.tree ? host::OutputForm::tree
                                       : host::OutputForm::text;
  return host::EntriesOptions{request, texts.kind, family, form};
}

host::RenderOptions renderOptions(const Texts& texts) {
  host::RenderOptions options{texts.kind, familyOption(texts), requestOption(texts.request),
                              host::RenderMode::fullColor, texts.out};
  auto mode = names::parse<host::RenderMode>(texts.mode);
  if (!mode) throw host::UsageError("--mode: fullColor or accented, not \"" + texts.mode + "\"");
  options.mode = *mode;
  options.tint = tintOption(texts.tint);
  options.json = texts.json;
  return options;
}

host::PreviewRenderOptions previewRenderOptions(const Texts& texts) {
  if (texts.entry < 1) throw host::UsageError("--entry: an entry number from 1 on");
  host::RenderOptions render = renderOptions(texts);
  return host::PreviewRenderOptions{texts.preview, render.family, std::size_t(texts.entry),
                                    render.mode,   render.out,    render.tint};
}

host::SimulateOptions simulateOptions(const Texts& texts) {
  host::PacingRules pacing = texts.pacing;
  pacing.minimumInterval = std::chrono::minutes(texts.minimumInterval);
  return host::SimulateOptions{
      texts.kind, familyOption(texts), texts.hours,
      texts.out.empty() ? std::nullopt : std::optional<fs::path>(texts.out), pacing};
}

void addOutputFlags(CLI::App& command, Texts& texts, bool withTree) {
  auto* json = command.add_flag("--json", texts.json, "Print JSON for other programs");
  if (withTree)
    command.add_flag("--tree", texts.tree, "Print each view as an indented tree")->excludes(json);
}

void addFamilyOption(CLI::App& command, Texts& texts) {
  cli::addChoiceOption(command, "--family", texts.family, host::familyChoices(), "FAMILY",
                       "The widget family");
}

CLI::App* addEntriesCommand(CLI::App& app, Texts& texts, const char* name, const char* what) {
  auto* command = app.add_subcommand(name, what);
  command->add_option("KIND", texts.kind, "The widget's kind, e.g. TovelWidgets")->required();
  addFamilyOption(*command, texts);
  addOutputFlags(*command, texts, true);
  return command;
}

}  // namespace

int main(int argc, char** argv) {
  ::signal(SIGPIPE, SIG_IGN);

  Texts texts;
  CLI::App app{
      "Starts the widget extension, asks it for its widgets and their entries, and "
      "shows what it answers.",
      "widgethost"};
  app.require_subcommand(1);
  app.fallthrough();
  app.add_option("--extension", texts.extension,
                 "The extension bundle folder (default: TovelWidgets.appex beside bin/)")
      ->type_name("DIR");
  app.add_option("--groups", texts.groups, "The application groups folder the extension reads")
      ->type_name("DIR");
  app.add_option("--os", texts.os, "The OS version the extension sees, X.Y (default 18.0)")
      ->type_name("X.Y");
  app.add_option("--now", texts.now,
                 "The instant the extension's clock shows, ISO-8601 with Z or an offset: "
                 "2026-12-18T09:00:00Z, 2026-12-18T10:00:00+01:00 (default: the real clock)")
      ->type_name("INSTANT");
  texts.device = host::defaultDeviceProfile().name;
  cli::addChoiceOption(app, "--device", texts.device, host::deviceChoices(), "NAME",
                       "The device profile to draw for (see the devices command)");
  app.set_version_flag("--version", "widgethost " TOVEL_VERSION);
  app.add_option("--seed", texts.seed,
                 "Seed the extension's random source, so that it picks alike every run")
      ->type_name("N");
  app.add_flag("--read-only", texts.readOnly,
               "Show the extension the suite as it is and keep nothing it writes");
  app.add_option("--locale", texts.locale,
                 "The user's locale, a BCP 47 tag such as de or ar-EG "
                 "(default en)")
      ->type_name("TAG");
  cli::addChoiceOption(app, "--appearance", texts.appearance, cli::Choices::of<ui::ColorScheme>(),
                       "APPEARANCE", "The phone's appearance");
  cli::addChoiceOption(app, "--text-size", texts.textSize,
                       cli::Choices::of<ui::ContentSizeCategory>(), "CATEGORY",
                       "The phone's text size");

  auto* widgets = app.add_subcommand("widgets", "List the bundle's widgets");
  addOutputFlags(*widgets, texts, false);
  auto* placeholder =
      addEntriesCommand(app, texts, "placeholder", "Ask a widget for its placeholder");
  auto* snapshot = addEntriesCommand(app, texts, "snapshot", "Ask a widget for its snapshot");
  auto* timeline = addEntriesCommand(app, texts, "timeline", "Ask a widget for a timeline");

  auto* previews = app.add_subcommand(
      "previews", "List the previews declared in code (from the preview build by default)");
  addOutputFlags(*previews, texts, false);

  auto* render =
      app.add_subcommand("render", "Draw one entry of a widget or a preview into a PNG file");
  auto* renderKind = render->add_option("KIND", texts.kind, "The widget's kind, e.g. TovelWidgets");
  addFamilyOption(*render, texts);
  auto* renderRequest =
      cli::addChoiceOption(*render, "--request", texts.request,
                           cli::Choices::of<host::EntryRequest>(), "REQUEST", "What to draw");
  auto* previewOption = render->add_option(
      "--preview", texts.preview,
      "Draw the preview of this name instead of a widget (from the preview build by default)");
  previewOption->excludes(renderKind)->excludes(renderRequest);
  render->add_option("--entry", texts.entry, "Which of the preview's entries, from 1 (default)")
      ->needs(previewOption);
  cli::addChoiceOption(*render, "--mode", texts.mode, cli::Choices::of<host::RenderMode>(), "MODE",
                       "How the home screen shows the widget");
  render->add_option("--out", texts.out, "The PNG file to write; - for standard output")
      ->required();
  render
      ->add_option("--tint", texts.tint,
                   "The accent color of the tinted home screen (default #FFFFFF)")
      ->type_name("#RRGGBB");
  addOutputFlags(*render, texts, false);

  auto* simulate = app.add_subcommand(
      "simulate", "Follow a widget's reload policy on a virtual clock from --now");
  simulate->add_option("KIND", texts.kind, "The widget's kind, e.g. TovelWidgets")->required();
  addFamilyOption(*simulate, texts);
  simulate->add_option("--hours", texts.hours, "How many hours to simulate")->required();
  simulate->add_option("--out", texts.out, "A folder for a PNG of every entry");
  addOutputFlags(*simulate, texts, false);
  simulate->add_option("--min-interval", texts.minimumInterval,
                       "The fewest minutes between two reloads (default 5)");
  simulate->add_option("--budget", texts.pacing.dailyBudget,
                       "The most reloads in 24 hours (default 70)");

  auto* galleryCommand = app.add_subcommand(
      "gallery",
      "Draw every widget in every family on OS 16, 17 and 18, full color and (on 18) accented, "
      "light and dark");
  galleryCommand->add_option("--out", texts.out, "The folder for the pictures and index.html")
      ->required();
  galleryCommand->add_flag(
      "--previews", texts.previews,
      "Draw the previews declared in code (from the preview build by default) instead");
  addOutputFlags(*galleryCommand, texts, false);

  auto* recordCommand = app.add_subcommand(
      "record",
      "Draw the screenshot set (every widget, family, OS and mode) into a folder with a manifest");
  recordCommand->add_option("DIR", texts.out, "The folder for the pictures and manifest.json")
      ->required();
  recordCommand->add_option("--devices", texts.devices,
                            "all, or device names separated by commas (default: --device)");
  auto* recordRequest = recordCommand->add_option(
      "--request", texts.request, "Draw the placeholder, the snapshot or the timeline (default)");
  recordCommand
      ->add_flag("--previews", texts.previews,
                 "Draw the previews declared in code (from the preview build by default), the "
                 "first entry of each")
      ->excludes(recordRequest);
  recordCommand->add_option("--tint", texts.tint,
                            "The accent color of the accented pictures, #RRGGBB (default #FFFFFF)");
  addOutputFlags(*recordCommand, texts, false);

  auto* verifyCommand = app.add_subcommand(
      "verify", "Draw a recorded screenshot set again and compare it, pixel by pixel");
  verifyCommand->add_option("DIR", texts.out, "The folder record wrote")->required();
  verifyCommand->add_option("--tolerance", texts.tolerance,
                            "How far a channel of a pixel may part (0 to 255, default 0)");
  verifyCommand->add_option("--max-differing-pixels", texts.maxDifferingPixels,
                            "How many pixels may part further (default 0)");
  verifyCommand->add_flag("--previews", texts.previews,
                          "The set is of the previews declared in code, as record --previews drew");
  addOutputFlags(*verifyCommand, texts, false);

  auto* devices = app.add_subcommand(
      "devices", "List the device profiles --device selects, with their widget sizes and scales");
  addOutputFlags(*devices, texts, false);

  auto* livePreview =
      app.add_subcommand("preview", "Serve a live page of every widget on 127.0.0.1 until Ctrl-C");
  livePreview->add_option("--port", texts.port, "The port to listen on (default 0: any free one)")
      ->check(CLI::Range(0, 65535));
  livePreview->add_flag("--writable", texts.writable,
                        "Let the extension write the suite, so its counter moves as on the phone "
                        "(default: read-only)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::RequiredError& error) {
    const auto reason = cli::missingCommandReason(app);
    std::fprintf(stderr, "widgethost: %s\n",
                 terminal::terminalSafe(reason ? *reason : std::string(error.what())).c_str());
    return kBadUsage;
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "widgethost: %s\n", terminal::terminalSafe(error.what()).c_str());
    return kBadUsage;
  }

  try {
    host::GlobalOptions options = globalOptions(texts);
    const host::OutputForm form = texts.json ? host::OutputForm::json : host::OutputForm::text;
    bool verified = true;  // verify alone can find a difference
    // Judged before the extension runs, which could make the suite; said once the command is done.
    const bool readsSuite = snapshot->parsed() || timeline->parsed() ||
                            (render->parsed() && texts.preview.empty()) || simulate->parsed() ||
                            galleryCommand->parsed();
    const auto suiteNotice =
        readsSuite ? host::missingSuiteNotice(options.groupsDirectory) : std::nullopt;
    if (widgets->parsed())
      host::listWidgets(options, texts.json ? host::OutputForm::json : host::OutputForm::text);
    else if (placeholder->parsed())
      host::showEntries(options, entriesOptions(texts, host::EntryRequest::placeholder));
    else if (snapshot->parsed())
      host::showEntries(options, entriesOptions(texts, host::EntryRequest::snapshot));
    else if (timeline->parsed())
      host::showEntries(options, entriesOptions(texts, host::EntryRequest::timeline));
    else if (previews->parsed())
      host::listPreviews(previewBuildOptions(texts),
                         texts.json ? host::OutputForm::json : host::OutputForm::text);
    else if (render->parsed() && !texts.preview.empty())
      host::renderPreview(previewBuildOptions(texts), previewRenderOptions(texts), form);
    else if (render->parsed() && texts.kind.empty())
      throw host::UsageError("render: give a widget's KIND or --preview NAME");
    else if (render->parsed())
      host::renderEntry(options, renderOptions(texts), form);
    else if (simulate->parsed())
      host::simulate(options, simulateOptions(texts), form);
    else if (galleryCommand->parsed())
      host::gallery(texts.previews ? previewBuildOptions(texts) : options, texts.out, form,
                    sourceOption(texts));
    else if (recordCommand->parsed())
      host::record(
          texts.previews ? previewBuildOptions(texts) : options,
          host::RecordOptions{texts.out, devicesOption(texts.devices), requestOption(texts.request),
                              form, tintOption(texts.tint), sourceOption(texts)});
    else if (verifyCommand->parsed())
      verified = host::verify(
          texts.previews ? previewBuildOptions(texts) : options,
          host::VerifyOptions{
              texts.out, {texts.tolerance, texts.maxDifferingPixels}, form, sourceOption(texts)});
    else if (livePreview->parsed())
      host::preview::livePreview(options,
                                 host::preview::LivePreviewOptions{texts.port, texts.writable});
    else if (devices->parsed())
      host::listDevices(form);
    if (suiteNotice)
      std::fprintf(stderr, "widgethost: %s\n", terminal::terminalSafe(*suiteNotice).c_str());
    host::requireOutputWritten();
    return verified ? 0 : kFailure;
  } catch (const host::UsageError& error) {
    std::fprintf(stderr, "widgethost: %s\n", terminal::terminalSafe(error.what()).c_str());
    return kBadUsage;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "widgethost: %s\n", terminal::terminalSafe(error.what()).c_str());
    return kFailure;
  }
}
