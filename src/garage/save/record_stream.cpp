/*
 * Wraps one string in a small binary stream and unwraps it again. The writer puts down a 17-byte
 * header, a string record and an end byte; the reader walks a Cursor over the same fields in the
 * same order and stops at the first mismatch with a reason. Both sides share the constants and the
 * size limit, so a change to the layout has to be made in both functions, and files already
 * written would then no longer match.
 */
#include "garage/save/record_stream.h"

#include "platform/core/log.h"

namespace rb {
namespace {

constexpr std::uint8_t kSerializedStreamHeader = 0x00;
constexpr std::uint8_t kBinaryObjectString = 0x06;
constexpr std::uint8_t kMessageEnd = 0x0B;
// The reader does not insist on this value; it only requires the header and the string record to
// carry the same id.
constexpr std::int32_t kRootId = 1;
// Read back only to step over its four bytes; the value is not compared.
constexpr std::int32_t kNoHeaders = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;

void AppendInt32(std::string& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    // The shift binds tighter than the mask, so each pass takes one byte, lowest first, whatever
    // the host's byte order. 1 becomes 01 00 00 00 and -1 becomes FF FF FF FF.
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>(v >> shift & 0xFF);
}

// Reads forward through the stream; every read reports whether the bytes were there.
class Cursor {
  public:
    // Keeps a view, not a copy, so the bytes must outlive the cursor.
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Left() const { return bytes_.size() - pos_; }

    bool Byte(std::uint8_t& out) {
        if (Left() < 1) return false;
        out = static_cast<std::uint8_t>(bytes_[pos_++]);
        return true;
    }

    bool Int32(std::int32_t& out) {
        // All four bytes or none: on failure the position has not moved.
        if (Left() < 4) return false;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            // The inner cast to an unsigned byte prevents sign extension; a byte of 0xFF would
            // otherwise set all the higher bits too.
            v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[pos_++])) << (8 * i);
        }
        out = static_cast<std::int32_t>(v);
        return true;
    }

    // Unlike the other reads this one does not check. The caller must make sure that n is at most
    // Left(), because pos_ moves by the full n and Left() would wrap around once it passed the
    // end.
    std::string_view Take(std::size_t n) {
        std::string_view part = bytes_.substr(pos_, n);
        pos_ += n;
        return part;
    }

  private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

void AppendVarLength(std::string& out, std::uint32_t n) {
    // The high bit says that another byte follows. 300 is written as AC 02: its low seven bits,
    // 0x2C, with the high bit set, then 300 >> 7 = 2. Zero still takes one byte.
    while (n >= 0x80) {
        out += static_cast<char>((n & 0x7F) | 0x80);
        n >>= 7;
    }
    out += static_cast<char>(n);
}

std::optional<std::string> WriteStringStream(std::string_view text) {
    // Also keeps the narrowing of the size to 32 bits below lossless.
    if (text.size() > kMaxStreamStringBytes) return std::nullopt;
    std::string out;
    // Room for everything around the text: 17 header bytes, 5 for record type and id, up to 5 for
    // the length, 1 end byte.
    out.reserve(text.size() + 28);
    out += static_cast<char>(kSerializedStreamHeader);
    AppendInt32(out, kRootId);
    AppendInt32(out, kNoHeaders);
    AppendInt32(out, kMajorVersion);
    AppendInt32(out, kMinorVersion);
    out += static_cast<char>(kBinaryObjectString);
    AppendInt32(out, kRootId);
    AppendVarLength(out, static_cast<std::uint32_t>(text.size()));
    out += text;
    out += static_cast<char>(kMessageEnd);
    return out;
}

std::optional<std::string> ReadStringStream(std::string_view bytes, std::string& why) {
    Cursor in(bytes);
    std::uint8_t type = 0;
    std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    // Needs its own test: type starts at 0, so the next message would otherwise report a first
    // byte that does not exist.
    if (bytes.empty()) {
        why = "file is empty";
        return std::nullopt;
    }
    if (!in.Byte(type) || type != kSerializedStreamHeader) {
        why = Cat("not a save stream (first byte ", static_cast<int>(type), ")");
        return std::nullopt;
    }
    if (!in.Int32(rootId) || !in.Int32(headerId) || !in.Int32(major) || !in.Int32(minor)) {
        why = "stream header is cut short";
        return std::nullopt;
    }
    if (major != kMajorVersion || minor != kMinorVersion) {
        why = Cat("unknown stream version ", major, ".", minor);
        return std::nullopt;
    }
    if (!in.Byte(type)) {
        why = "stream ends after its header";
        return std::nullopt;
    }
    if (type != kBinaryObjectString) {
        why = Cat("root object is not a string (record type ", static_cast<int>(type), ")");
        return std::nullopt;
    }
    std::int32_t objectId = 0;
    if (!in.Int32(objectId)) {
        why = "string record is cut short";
        return std::nullopt;
    }
    if (objectId != rootId) {
        why = Cat("string record ", objectId, " is not the root object ", rootId);
        return std::nullopt;
    }

    // 64 bits wide because the fifth group is shifted by 28 and can reach bit 34. An oversized
    // length thus stays large and meets the limit below instead of wrapping to a small number.
    std::uint64_t length = 0;
    for (int group = 0;; ++group) {
        std::uint8_t b = 0;
        // Reached only if the fifth byte still had its high bit set; this bounds the loop and the
        // shift.
        if (group == 5) {
            why = "string length runs over 5 bytes";
            return std::nullopt;
        }
        if (!in.Byte(b)) {
            why = "string length is cut short";
            return std::nullopt;
        }
        length |= static_cast<std::uint64_t>(b & 0x7F) << (7 * group);
        if ((b & 0x80) == 0) break;
    }
    if (length > kMaxStreamStringBytes) {
        why = Cat("string of ", length, " bytes is over the ", kMaxStreamStringBytes, " limit");
        return std::nullopt;
    }
    // Establishes what Take requires, and does so before any memory is set aside for the claimed
    // length.
    if (length > in.Left()) {
        why = Cat("string of ", length, " bytes runs past the end of the file (", in.Left(),
                  " left)");
        return std::nullopt;
    }
    std::string text(in.Take(static_cast<std::size_t>(length)));
    if (!in.Byte(type) || type != kMessageEnd) {
        why = "stream has no message end after its string";
        return std::nullopt;
    }
    if (in.Left() != 0) {
        why = Cat(in.Left(), " stray bytes after the message end");
        return std::nullopt;
    }
    return text;
}

}  // namespace rb
