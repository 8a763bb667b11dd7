/*
 * Builds the fixed table of commands, a row each with its name, help line and what it needs before
 * it runs. A row takes its behaviour from a type: three rows share EntriesCommand and differ only
 * in the request, and three share ListingCommand and differ only in the function it calls.
 * hostCommands hands the table out read-only.
 */
#include "host/commands/CommandTable.h"

#include <array>

#include "host/commands/Devices.h"
#include "host/commands/EntriesCommand.h"
#include "host/commands/GalleryCommand.h"
#include "host/commands/ListCommands.h"
#include "host/commands/LivePreviewCommand.h"
#include "host/commands/RecordCommand.h"
#include "host/commands/RenderCommand.h"
#include "host/commands/SimulateCommand.h"
#include "host/commands/VerifyCommand.h"

namespace host {
namespace {

// A command's needs are named once here and shared by its rows. kAsks sets none of them, so each
// keeps its default.
constexpr CommandNeeds kAsks{};
constexpr CommandNeeds kReadsSuite{.suite = true};
constexpr CommandNeeds kPreviewBuild{.previewBuild = true};
constexpr CommandNeeds kDraws{.drawing = true};
// For render and gallery, which need both: they draw pictures, and the entries they draw may come
// from the suite. The other drawing commands take kDraws and so do not ask for the suite.
constexpr CommandNeeds kDrawsSuite{.suite = true, .drawing = true};

// The rows' order is the order the help shows. The array's size follows from the rows, so a new
// command needs only its row.
constexpr auto kCommands = std::to_array<HostCommand>({
    HostCommand::of<ListingCommand<&listWidgets>>("widgets", "List the bundle's widgets", kAsks),
    HostCommand::of<EntriesCommand<EntryRequest::placeholder>>(
        "placeholder", "Ask a widget for its placeholder", kAsks),
    HostCommand::of<EntriesCommand<EntryRequest::snapshot>>(
        "snapshot", "Ask a widget for its snapshot", kReadsSuite),
    HostCommand::of<EntriesCommand<EntryRequest::timeline>>(
        "timeline", "Ask a widget for a timeline", kReadsSuite),
    HostCommand::of<ListingCommand<&listPreviews>>(
        "previews", "List the previews declared in code (from the preview build by default)",
        kPreviewBuild),
    HostCommand::of<RenderCommand>(
        "render", "Draw one entry of a widget or a preview into a PNG file", kDrawsSuite),
    HostCommand::of<SimulateCommand>(
        "simulate", "Follow a widget's reload policy on a virtual clock from --now", kReadsSuite),
    HostCommand::of<GalleryCommand>(
        "gallery",
        "Draw every widget in every family on OS 16, 17 and 18, full color and (on 18) accented, "
        "light and dark",
        kDrawsSuite),
    HostCommand::of<RecordCommand>(
        "record",
        "Draw the screenshot set (every widget, family, OS and mode) into a folder with a manifest",
        kDraws),
    HostCommand::of<VerifyCommand>(
        "verify", "Draw a recorded screenshot set again and compare it, pixel by pixel", kDraws),
    HostCommand::of<ListingCommand<&listDevices>>(
        "devices", "List the device profiles --device selects, with their widget sizes and scales",
        kAsks),
    HostCommand::of<LivePreviewCommand>(
        "preview", "Serve a live page of every widget on 127.0.0.1 until Ctrl-C", kDraws),
});

}  // namespace

// The span points into a constant that lives as long as the program, so callers may keep it.
std::span<const HostCommand> hostCommands() {
  return kCommands;
}

}  // namespace host
