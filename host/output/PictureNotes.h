#pragma once

#include <string>
#include <vector>

#include "host/render/RenderRequest.h"
#include "host/settings/EntryRequest.h"

namespace host {

// What a page shows of a drawn picture's warnings. On the picture's card: what is wrong with the
// picture itself (a text cut short, a character no font has, a missing image, a rule of the
// phone's). Once for the whole page: what every picture of the bundle shares (a font of the
// bundle's standing in for the one a view asks for), which on every card would hide the rest.
struct PictureNotes {
  std::vector<std::string> card;
  std::vector<std::string> page;
};

// `warnings` are the picture's as the drawing commands give them (its entry's rule warnings, then
// its drawing's, each text cut short among them); `result` tells which of them are the page's.
PictureNotes notesOf(const std::vector<std::string>& warnings, const render::RenderResult& result);

// Why a request whose answer holds no entry has no picture, with what the extension printed
// while it answered (a technique list it could not decode, say).
std::string noEntryReason(EntryRequest request, const std::vector<std::string>& printed);

}  // namespace host
