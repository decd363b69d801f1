/*
 * Turns a JSON value into the bytes of a save file and back. Writing goes through JSON text,
 * Base64 and the string stream in that order, and reading undoes the layers in reverse.
 * ReadSaveFile also sorts its failures: trouble in reaching or reading the file is Unopenable,
 * while bytes that were read but do not decode are Failed. GameSaver depends on that split, since
 * it leaves the first kind alone and moves the second aside.
 */
#include "garage/save/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "garage/save/atomic_file.h"
#include "garage/save/base64.h"
#include "garage/save/json_reader.h"
#include "garage/save/record_stream.h"
#include "platform/core/log.h"

namespace rb {
namespace {

// The longest file a valid stream can be: 23 fixed bytes, 5 length bytes, the string.
constexpr std::size_t kMaxFileBytes = kMaxStreamStringBytes + 28;

SaveFileRead ReadWholeFile(int fd, std::string& out, std::string& why) {
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal arrived before any byte was read; nothing is lost by asking again.
            if (errno == EINTR) continue;
            why = Cat("cannot read: ", std::strerror(errno));
            // Not Failed: the contents remain unknown, and Failed would let GameSaver treat the
            // file as damaged and move it.
            return SaveFileRead::Unopenable;
        }
        if (n == 0) return SaveFileRead::Loaded;
        out.append(buffer, static_cast<std::size_t>(n));
        // Tested after each chunk, so memory use stays within one buffer of the limit however long
        // the file is or becomes while being read.
        if (out.size() > kMaxFileBytes) {
            why = Cat("file is over ", kMaxFileBytes, " bytes, larger than any save");
            return SaveFileRead::Failed;
        }
    }
}

}  // namespace

std::string DumpJsonText(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::ordered_json> ParseJsonText(std::string_view text, std::string& why,
                                                    JsonKeyFilter keep) {
    return ReadJsonText(text, kSaveJsonLimits, why, keep);
}

std::optional<std::string> EncodeSaveFile(std::string_view jsonText, std::string& why) {
    // The size limit applies to the Base64 text, which takes 4 bytes for every 3 of JSON. The 16
    // MiB limit therefore leaves room for 12 MiB of JSON text, while the message gives the size
    // before encoding.
    std::optional<std::string> bytes = WriteStringStream(Base64Encode(jsonText));
    if (!bytes) why = Cat("record of ", jsonText.size(), " bytes is too large to save");
    return bytes;
}

std::optional<std::string> DecodeSaveFile(std::string_view fileBytes, std::string& why) {
    const std::optional<std::string> base64 = ReadStringStream(fileBytes, why);
    if (!base64) return std::nullopt;
    std::optional<std::string> text = Base64Decode(*base64);
    // Base64Decode gives no reason of its own; for a bad stream ReadStringStream has already
    // filled why.
    if (!text) why = "the stream's string is not Base64 text";
    return text;
}

SaveFileRead ReadSaveFile(const std::filesystem::path& path, nlohmann::ordered_json& json,
                          std::string& why, JsonKeyFilter keep) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // ENOTDIR means that a parent in the path is not a folder, so no file can be there either.
        // stat follows links, so a link to nothing counts as missing too. This outcome leaves why
        // untouched.
        if (errno == ENOENT || errno == ENOTDIR) return SaveFileRead::Missing;
        why = Cat("cannot look at the file: ", std::strerror(errno));
        return SaveFileRead::Unopenable;
    }
    // A folder or a pipe at the path would fail late or block the frame.
    if (!S_ISREG(info.st_mode)) {
        why = "not a regular file";
        return SaveFileRead::Unopenable;
    }
    // O_NONBLOCK covers a pipe put at the path after the check above: a plain open for reading
    // would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = Cat("cannot open: ", std::strerror(errno));
        return SaveFileRead::Unopenable;
    }
    std::string bytes;
    // The result is kept until the descriptor is closed, so no outcome leaks it.
    const SaveFileRead read = ReadWholeFile(fd, bytes, why);
    ::close(fd);
    if (read != SaveFileRead::Loaded) return read;

    const std::optional<std::string> text = DecodeSaveFile(bytes, why);
    if (!text) return SaveFileRead::Failed;
    std::optional<nlohmann::ordered_json> parsed = ParseJsonText(*text, why, keep);
    if (!parsed) return SaveFileRead::Failed;
    // The caller's json is assigned only here, so any other outcome leaves it as it was.
    json = std::move(*parsed);
    return SaveFileRead::Loaded;
}

bool WriteSaveFile(const std::filesystem::path& path, const nlohmann::ordered_json& json,
                   std::string& why) {
    const std::optional<std::string> bytes = EncodeSaveFile(DumpJsonText(json), why);
    // A record too large to encode stops here, before the disk is touched, with why already set.
    return bytes && WriteFileAtomically(path, *bytes, why);
}

}  // namespace rb
