/*
 * Reads a binary property list into key and value entries. The Reader's constructor checks the
 * trailer, which says where the table of offsets lies and how wide its numbers are; entries() then
 * starts at the top object and follows references through that table. object() decodes only a
 * header, and number() checks no bounds, so need() must approve an object's contents before they
 * are read. Objects visited and the text and data bytes taken are charged to the caller's budget,
 * which limits how far repeated references can expand.
 */
#include "tools/BinaryPropertyList.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "cli/Failure.h"

namespace tools {
namespace {

using foundation::UserDefaults;

constexpr std::string_view kMagic = "bplist00";
constexpr std::size_t kTrailer = 32;

// The kinds of object, as the high four bits of an object's first byte name them.
enum Kind : unsigned {
  kSimple = 0x0,  // null, false, true, fill
  kInteger = 0x1,
  kReal = 0x2,
  kDate = 0x3,
  kData = 0x4,
  kASCII = 0x5,
  kUTF16 = 0x6,
  kArray = 0xA,
  kDictionary = 0xD,
};

[[noreturn]] void malformed(const std::string& why) {
  throw cli::Failure(cli::ExitStatus::failure, "not a property list (XML or binary): " + why);
}

// A decoded header only: `count` is as the file claims it and has not been compared with the bytes
// that are there.
struct Object {
  unsigned kind = 0;
  unsigned info = 0;        // the low four bits of its first byte
  std::uint64_t count = 0;  // of bytes, characters or references
  std::size_t start = 0;    // where what it holds begins
};

class Reader {
 public:
  Reader(std::string_view bytes, ExpansionBudget& budget);
  std::vector<UserDefaults::Entry> entries();

 private:
  std::uint64_t number(std::size_t at, std::size_t size) const;
  Object object(std::uint64_t reference);
  std::uint64_t reference(const Object& container, std::uint64_t index) const;
  void need(std::size_t at, std::uint64_t count, std::size_t unit) const;
  std::string text(const Object& object, const std::string& key) const;
  std::string textAt(std::uint64_t reference, const std::string& key);
  UserDefaults::Value value(const Object& object, const std::string& key);
  UserDefaults::Value texts(const Object& container, const std::string& key);
  std::int64_t integer(const Object& object, const std::string& key) const;
  double real(const Object& object, const std::string& key) const;

  // A view, not a copy, so the caller's bytes must outlive the reader.
  std::string_view bytes_;
  ExpansionBudget& budget_;
  std::size_t offsetSize_ = 0;
  std::size_t referenceSize_ = 0;
  std::uint64_t objects_ = 0;
  std::uint64_t top_ = 0;
  std::size_t table_ = 0;  // where the offsets begin; every object lies before it
};

Reader::Reader(std::string_view bytes, ExpansionBudget& budget) : bytes_(bytes), budget_(budget) {
  // At least 8 + 1 + 32 = 41 bytes: the magic, one byte of object and the trailer. This also keeps
  // the subtraction below from wrapping.
  if (bytes.size() < kMagic.size() + 1 + kTrailer) malformed("too short");
  const std::size_t trailer = bytes.size() - kTrailer;
  // The trailer holds the two one-byte widths at 6 and 7, then three eight-byte numbers: the
  // object count, the top object's index and the table's offset.
  offsetSize_ = std::size_t(number(trailer + 6, 1));
  referenceSize_ = std::size_t(number(trailer + 7, 1));
  objects_ = number(trailer + 8, 8);
  top_ = number(trailer + 16, 8);
  const std::uint64_t table = number(trailer + 24, 8);
  // Widths up to 8 fit the 64 bits that number() gathers, and a zero must be refused before the
  // division below.
  if (offsetSize_ < 1 || offsetSize_ > 8 || referenceSize_ < 1 || referenceSize_ > 8)
    malformed("sizes out of range");
  // `table > trailer` is tested before `trailer - table`, which would otherwise wrap. Dividing
  // avoids a product that could overflow: with the trailer at 100, the table at 90 and two-byte
  // offsets, at most 5 objects pass.
  if (objects_ == 0 || top_ >= objects_ || table < kMagic.size() + 1 || table > trailer ||
      objects_ > (trailer - table) / offsetSize_)
    malformed("its table of objects lies outside the file");
  table_ = std::size_t(table);
}

// Big-endian: the bytes 01 02 give 258. The caller must make sure that the range lies in the file
// and that `size` is at most 8, or the upper bytes are shifted out.
std::uint64_t Reader::number(std::size_t at, std::size_t size) const {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value = value << 8 | std::uint8_t(bytes_[at + i]);
  return value;
}

// That `count` items of `unit` bytes from `at` lie before the offset table.
void Reader::need(std::size_t at, std::uint64_t count, std::size_t unit) const {
  // Divides rather than multiplies, since a count from the file could overflow the product. With
  // table_ at 50, `at` at 40 and a unit of 4, a count of 2 passes and 3 does not.
  if (at > table_ || count > (table_ - at) / unit) malformed("an object runs past its end");
}

Object Reader::object(std::uint64_t reference) {
  if (reference >= objects_) malformed("a reference to no object");
  // Charged on each visit, so an object named a thousand times costs a thousand nodes.
  budget_.spendNode();
  // In bounds because the reference is below objects_ and the constructor made sure that the whole
  // table fits before the trailer.
  const std::uint64_t offset = number(table_ + std::size_t(reference) * offsetSize_, offsetSize_);
  if (offset < kMagic.size() || offset >= table_) malformed("an object outside the file");
  Object found;
  const auto marker = std::uint8_t(bytes_[std::size_t(offset)]);
  // A marker of 0x53 gives kind 5 and count 3, an ASCII text of three characters; 0x5F says that
  // the count follows separately.
  found.kind = marker >> 4;
  found.info = marker & 0xF;
  found.count = found.info;
  found.start = std::size_t(offset) + 1;
  // For the other kinds the low bits are a size or a constant, so 0xF there does not announce a
  // longer count.
  const bool counted = found.kind == kData || found.kind == kASCII || found.kind == kUTF16 ||
                       found.kind == kArray || found.kind == kDictionary;
  if (counted && found.info == 0xF) {
    // A longer count follows as an integer object of 1, 2, 4 or 8 bytes.
    need(found.start, 1, 1);
    const auto countMarker = std::uint8_t(bytes_[found.start]);
    // The shift is at most 15, so it cannot overflow, and a size above 8 is refused before it is
    // used. A count marker of 0x11 means two bytes; if they are 01 00, the count is 256.
    const std::size_t size = std::size_t(1) << (countMarker & 0xF);
    if (countMarker >> 4 != kInteger || size > 8) malformed("a count that is no integer");
    need(found.start + 1, size, 1);
    found.count = number(found.start + 1, size);
    // Skips the count's marker and its bytes, so that `start` again points at the contents.
    found.start += 1 + size;
  }
  return found;
}

// The caller must have passed the container's whole reference list to need(). The result itself is
// unchecked until object() compares it with objects_.
std::uint64_t Reader::reference(const Object& container, std::uint64_t index) const {
  return number(container.start + std::size_t(index) * referenceSize_, referenceSize_);
}

std::string Reader::text(const Object& object, const std::string& key) const {
  if (object.kind == kASCII) {
    need(object.start, object.count, 1);
    return checkedText(std::string(bytes_.substr(object.start, std::size_t(object.count))), key);
  }
  if (object.kind != kUTF16) refuseValue(key, "holds something other than texts");
  // The count is in 16-bit units, not characters, so a surrogate pair counts as two.
  need(object.start, object.count, 2);
  std::string utf8;
  for (std::uint64_t i = 0; i < object.count; ++i) {
    std::uint32_t unit = std::uint32_t(number(object.start + std::size_t(i) * 2, 2));
    // A high surrogate joins with the low one after it: D83D DE00 becomes 0x10000 + 0xF400 + 0x200
    // = U+1F600. `i` then moves on once more, so the low half is not written again.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < object.count) {
      const auto low = std::uint32_t(number(object.start + std::size_t(i + 1) * 2, 2));
      if (low >= 0xDC00 && low < 0xE000) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    // A lone surrogate is written as its three bytes, which no UTF-8 check lets through.
    if (unit < 0x80) {
      utf8 += char(unit);
    } else if (unit < 0x800) {
      utf8 += char(0xC0 | unit >> 6);
      utf8 += char(0x80 | (unit & 0x3F));
    } else if (unit < 0x10000) {
      utf8 += char(0xE0 | unit >> 12);
      utf8 += char(0x80 | (unit >> 6 & 0x3F));
      utf8 += char(0x80 | (unit & 0x3F));
    } else {
      utf8 += char(0xF0 | unit >> 18);
      utf8 += char(0x80 | (unit >> 12 & 0x3F));
      utf8 += char(0x80 | (unit >> 6 & 0x3F));
      utf8 += char(0x80 | (unit & 0x3F));
    }
  }
  return checkedText(std::move(utf8), key);
}

// text() refuses whatever is not a text, so an array or dictionary inside another goes no deeper,
// and a reference back to its own container cannot loop.
std::string Reader::textAt(std::uint64_t reference, const std::string& key) {
  Object found = object(reference);
  std::string read = text(found, key);
  budget_.spend(read.size());
  return read;
}

std::int64_t Reader::integer(const Object& object, const std::string& key) const {
  // The low bits are a power of two, so 4 means sixteen bytes, the widest form read here.
  if (object.info > 4) malformed("an integer of an unknown size");
  const std::size_t size = std::size_t(1) << object.info;
  need(object.start, size, 1);
  // The shorter forms are unsigned: a single byte FF is 255, not -1. Even four bytes of FF fit the
  // signed result.
  if (size < 8) return std::int64_t(number(object.start, size));
  // Eight bytes are signed; sixteen are signed too, and fit when the high half only repeats the
  // sign of the low one.
  const std::uint64_t low = number(object.start + size - 8, 8);
  // The low half's top bit decides what the high half must be. Sixteen bytes with a zero high half
  // and that bit set mean 2^63 or more, so they are refused.
  const bool negative = low >> 63 != 0;
  if (size == 16 && number(object.start, 8) != (negative ? ~std::uint64_t(0) : 0))
    refuseValue(key, "is an integer that does not fit 64 signed bits");
  return std::bit_cast<std::int64_t>(low);
}

double Reader::real(const Object& object, const std::string& key) const {
  // The size is again a power of two: 2 means a four-byte float, which widens to a double without
  // loss, and 3 an eight-byte double.
  if (object.info == 2) {
    need(object.start, 4, 1);
    return finiteReal(double(std::bit_cast<float>(std::uint32_t(number(object.start, 4)))), key);
  }
  if (object.info != 3) malformed("a real of an unknown size");
  need(object.start, 8, 1);
  return finiteReal(std::bit_cast<double>(number(object.start, 8)), key);
}

// Expects an array or a dictionary, and whatever is no array is read as a dictionary, so the
// caller must have checked the kind.
UserDefaults::Value Reader::texts(const Object& container, const std::string& key) {
  if (container.kind == kArray) {
    need(container.start, container.count, referenceSize_);
    UserDefaults::Array array;
    for (std::uint64_t i = 0; i < container.count; ++i)
      array.push_back(textAt(reference(container, i), key));
    return array;
  }
  // Room for two references per entry: all the keys come first, then all the values. With 3
  // entries, key 1 belongs to the value at index 4.
  need(container.start, container.count, 2 * referenceSize_);
  UserDefaults::Dictionary dictionary;
  for (std::uint64_t i = 0; i < container.count; ++i) {
    std::string name = textAt(reference(container, i), key);
    // When a name occurs twice, the later value replaces the earlier one.
    dictionary.insert_or_assign(std::move(name),
                                textAt(reference(container, container.count + i), key));
  }
  return dictionary;
}

UserDefaults::Value Reader::value(const Object& object, const std::string& key) {
  switch (object.kind) {
    case kSimple:
      // 0x8 is false and 0x9 is true; null and fill leave the switch and are refused, as dates
      // are.
      if (object.info == 0x8 || object.info == 0x9) return object.info == 0x9;
      break;
    case kInteger:
      return integer(object, key);
    case kReal:
      return real(object, key);
    case kData:
      need(object.start, object.count, 1);
      // Charged before the bytes are handed on, so data beyond the budget is not taken first.
      budget_.spend(std::size_t(object.count));
      return foundation::Data(bytes_.substr(object.start, std::size_t(object.count)));
    case kASCII:
    case kUTF16: {
      std::string read = text(object, key);
      budget_.spend(read.size());
      return read;
    }
    case kArray:
    case kDictionary:
      return texts(object, key);
    default:
      break;
  }
  refuseValue(key, "is of a kind the suite does not keep");
}

std::vector<UserDefaults::Entry> Reader::entries() {
  const Object top = object(top_);
  if (top.kind != kDictionary)
    throw cli::Failure(cli::ExitStatus::failure,
                       "the property list's top level is not a dictionary");
  // Checked once for both halves of the reference list, so the reads in the loop need no check of
  // their own.
  need(top.start, top.count, 2 * referenceSize_);
  ImportedEntries entries;
  for (std::uint64_t i = 0; i < top.count; ++i) {
    Object name = object(reference(top, i));
    // Tested before text(), which would report a wrong kind as a bad value rather than as a
    // malformed file.
    if (name.kind != kASCII && name.kind != kUTF16) malformed("a key that is no text");
    std::string key = text(name, "a key");
    budget_.spend(key.size());
    UserDefaults::Value read = value(object(reference(top, top.count + i)), key);
    // A key that occurs twice keeps its last value. `key` is moved only here, after value() has
    // used it for its messages.
    entries.insert_or_assign(std::move(key), std::move(read));
  }
  return inKeyOrder(std::move(entries));
}

}  // namespace

// Compares all eight bytes, the two digits included; shorter input gives false.
bool isBinaryPropertyList(std::string_view bytes) {
  return bytes.starts_with(kMagic);
}

std::vector<UserDefaults::Entry> entriesOfBinaryPropertyList(std::string_view bytes,
                                                             ExpansionBudget& budget) {
  return Reader(bytes, budget).entries();
}

}  // namespace tools
