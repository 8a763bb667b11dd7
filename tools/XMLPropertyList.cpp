/*
 * Reads an XML property list in one streaming pass, without building a tree. Expat is fed the
 * bytes in pieces and calls opened, characters and closed, which hand over to Reader through
 * Session::guarded. Reader checks an element's place when it opens, gathers a leaf's text, and
 * stores the value when it closes. Elements and leaf texts are charged to the caller's budget on
 * the way. The entries are taken after the last piece has parsed without a failure.
 */
#include "tools/XMLPropertyList.h"

#include <expat.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

#include "cli/Failure.h"

namespace tools {
namespace {

using foundation::UserDefaults;

// XML_Parse takes its length as an int, so longer input has to go in pieces; 1 MiB is well within
// that range.
constexpr std::size_t kChunk = 1 << 20;

[[noreturn]] void malformed(const std::string& why) {
  throw cli::Failure(cli::ExitStatus::failure, "not a property list (XML or binary): " + why);
}

// Names the elements that hold text or nothing. A date counts as one so that it opens normally,
// and leafValue refuses it on closing.
bool isLeaf(std::string_view name) {
  return name == "key" || name == "string" || name == "integer" || name == "real" ||
         name == "data" || name == "date" || name == "true" || name == "false";
}

// Follows the elements as they open and close: <plist> (which may be left out), the top
// dictionary, its keys and values, and the texts of a value that is an array or a dictionary.
// Nothing deeper is kept, so no nesting costs more than these levels.
class Reader {
 public:
  explicit Reader(ExpansionBudget& budget) : budget_(budget) {}

  void open(std::string_view name);
  void close();
  void text(std::string_view chunk);
  std::vector<UserDefaults::Entry> entries();

 private:
  // 1 means directly in the top dictionary, 2 inside one of its values. It is asked before open
  // pushes a name and after close pops one, so both see the level of the parent.
  std::size_t level() const { return open_.size() - topLevel_; }
  void openInTop(std::string_view name);
  void openInContainer(std::string_view name);
  void closeLeaf(const std::string& name);
  UserDefaults::Value leafValue(const std::string& name);

  // Held by reference, so the budget has to outlive the reader.
  ExpansionBudget& budget_;
  std::vector<std::string> open_;
  std::size_t topLevel_ = 0;  // how many elements enclose the top dictionary
  bool sawTop_ = false;
  bool inLeaf_ = false;
  std::string text_;
  std::optional<std::string> key_;            // of the top dictionary, awaiting its value
  std::optional<UserDefaults::Value> value_;  // an array or dictionary being filled
  std::optional<std::string> innerKey_;       // of a dictionary value
  ImportedEntries entries_;
};

void Reader::open(std::string_view name) {
  budget_.spendNode();
  if (open_.empty() && name == "plist") {
    topLevel_ = 1;
  } else if (open_.size() == topLevel_) {
    if (sawTop_) malformed("more than one value at its top level");
    if (name != "dict")
      throw cli::Failure(cli::ExitStatus::failure,
                         "the property list's top level is not a dictionary");
    sawTop_ = true;
  } else if (inLeaf_) {
    // This test has to come before the levels: inside a leaf of the top dictionary level() is 2,
    // and openInContainer would look into an empty value_.
    malformed("an element inside <" + open_.back() + ">");
  } else if (level() == 1) {
    openInTop(name);
  } else {
    openInContainer(name);
  }
  open_.emplace_back(name);
  // Runs after the push: with plist, dict and key open the size is 3, above topLevel_ + 1 = 2, so
  // the key is a leaf.
  inLeaf_ = open_.size() > topLevel_ + 1 && isLeaf(name);
  // The last leaf may have left its text here, or a moved-from string with no defined content.
  text_.clear();
}

void Reader::openInTop(std::string_view name) {
  if (!key_ && name != "key") malformed("a value without its key");
  if (key_ && name == "key") malformed("a key without its value");
  // Past the two checks above, the element is either a key or the value of the waiting key_.
  // Leaves wait for their text and are stored by closeLeaf; arrays and dictionaries get an empty
  // value_ to fill.
  if (!key_ || isLeaf(name)) return;
  if (name == "array")
    value_ = UserDefaults::Array{};
  else if (name == "dict")
    value_ = UserDefaults::Dictionary{};
  else
    refuseValue(*key_, "is of a kind the suite does not keep");
}

// Needs value_ to be set, which holds because an array or dictionary is open here. In a dictionary
// keys and strings have to alternate, while an array takes any number of strings. A refusal names
// the key in the top dictionary.
void Reader::openInContainer(std::string_view name) {
  const bool isDictionary = std::holds_alternative<UserDefaults::Dictionary>(*value_);
  if (level() == 2 && isDictionary && !innerKey_ && name == "key") return;
  if (level() == 2 && name == "string" && (!isDictionary || innerKey_)) return;
  if (level() == 2 && isDictionary && name == "key") malformed("a key without its value");
  refuseValue(*key_, "holds something other than texts");
}

void Reader::text(std::string_view chunk) {
  if (!inLeaf_) return;
  // Charged before the append, so text_ grows no further than the budget allows. Expat may deliver
  // one text in several calls, hence appending.
  budget_.spend(chunk.size());
  text_.append(chunk);
}

UserDefaults::Value Reader::leafValue(const std::string& name) {
  if (name == "string") return checkedText(std::move(text_), *key_);
  if (name == "integer") return integerOfText(text_, *key_);
  if (name == "real") return realOfText(text_, *key_);
  if (name == "data") return dataOfBase64(text_, *key_);
  if (name == "true") return true;
  if (name == "false") return false;
  refuseValue(*key_, "is of a kind the suite does not keep");
}

void Reader::closeLeaf(const std::string& name) {
  if (level() == 1 && name == "key") {
    // checkedText is given the key's own text as the name to report, and text_ is moved away in
    // the same call, so a copy comes first.
    const std::string written = text_;
    key_ = checkedText(std::move(text_), written);
  } else if (level() == 1) {
    // A key that appears twice keeps its last value.
    entries_.insert_or_assign(*key_, leafValue(name));
    key_.reset();
  } else if (name == "key") {
    innerKey_ = checkedText(std::move(text_), *key_);
  } else if (auto* array = std::get_if<UserDefaults::Array>(&*value_)) {
    array->push_back(checkedText(std::move(text_), *key_));
  } else {
    std::get<UserDefaults::Dictionary>(*value_).insert_or_assign(
        *innerKey_, checkedText(std::move(text_), *key_));
    innerKey_.reset();
  }
}

void Reader::close() {
  const std::string closing = std::move(open_.back());
  open_.pop_back();
  if (inLeaf_) {
    closeLeaf(closing);
    inLeaf_ = false;
  } else if (open_.size() == topLevel_ + 1 && value_) {
    // An array or dictionary in the top dictionary has just closed, so it is complete, even when
    // empty, and goes under its key. A waiting innerKey_ means the dictionary ended after a key.
    if (innerKey_) malformed("a key without its value");
    entries_.insert_or_assign(*key_, std::move(*value_));
    value_.reset();
    key_.reset();
  } else if (open_.size() == topLevel_ && key_) {
    malformed("a key without its value");
  }
}

// Moves the entries out, so it is meant for one call at the end. An empty plist element fails
// here, while an empty dictionary gives no entries.
std::vector<UserDefaults::Entry> Reader::entries() {
  if (!sawTop_) malformed("no dictionary");
  return inKeyOrder(std::move(entries_));
}

// Expat calls back through C: what a callback throws is kept and thrown once the parse stops.
struct Session {
  XML_Parser parser;
  Reader reader;
  std::exception_ptr failure;

  template <typename Step>
  void guarded(Step step) {
    // Expat can still make some calls after it is told to stop; skipping them keeps the first
    // exception.
    if (failure) return;
    try {
      step();
    } catch (...) {
      failure = std::current_exception();
      XML_StopParser(parser, XML_FALSE);
    }
  }
};

void XMLCALL opened(void* data, const XML_Char* name, const XML_Char** /*attributes*/) {
  auto* session = static_cast<Session*>(data);
  session->guarded([&] { session->reader.open(name); });
}

void XMLCALL closed(void* data, const XML_Char* /*name*/) {
  auto* session = static_cast<Session*>(data);
  session->guarded([&] { session->reader.close(); });
}

void XMLCALL characters(void* data, const XML_Char* text, int length) {
  auto* session = static_cast<Session*>(data);
  session->guarded([&] { session->reader.text(std::string_view(text, std::size_t(length))); });
}

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

}  // namespace

std::vector<UserDefaults::Entry> entriesOfXMLPropertyList(std::string_view bytes,
                                                          ExpansionBudget& budget) {
  // The encoding named here overrides the one the document declares.
  std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree> parser(XML_ParserCreate("UTF-8"));
  if (!parser) throw std::bad_alloc();
  // Expat keeps this session's address, so it has to stay in place until parsing ends.
  Session session{parser.get(), Reader(budget), nullptr};
  XML_SetUserData(parser.get(), &session);
  XML_SetElementHandler(parser.get(), opened, closed);
  XML_SetCharacterDataHandler(parser.get(), characters);
  // The loop runs at least once, so empty input still reaches Expat and is reported as an error.
  // Input of 2.5 MiB takes three calls, the third with last set.
  for (std::size_t at = 0;;) {
    const std::size_t length = std::min(kChunk, bytes.size() - at);
    const bool last = at + length == bytes.size();
    const XML_Status status = XML_Parse(parser.get(), bytes.data() + at, int(length), last);
    // Comes before the status, since stopping makes XML_Parse fail as well and its general message
    // would hide the real reason.
    if (session.failure) std::rethrow_exception(session.failure);
    if (status != XML_STATUS_OK)
      malformed(std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " at line " +
                std::to_string(XML_GetCurrentLineNumber(parser.get())));
    at += length;
    if (last) break;
  }
  return session.reader.entries();
}

}  // namespace tools
