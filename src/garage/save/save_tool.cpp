/*
 * Shows or writes a save file from the command line, using the same reading and writing functions
 * as the game. Both commands pass the JSON through FromJson into a CarPrefData and back out
 * through ToJson, so what is printed or stored is the record as understood, not the text as given.
 * RunSaveTool picks the command and returns its exit status.
 */
#include "garage/save/save_tool.h"

#include <istream>
#include <iterator>
#include <ostream>

#include "garage/save/car_pref_data.h"
#include "garage/save/record_stream.h"
#include "garage/save/save_file.h"

namespace rb {
namespace {

constexpr const char* kUsage = "usage: save show FILE | save write FILE";

int Fail(std::ostream& err, const std::string& command, const std::string& file,
         const std::string& why) {
    err << "save " << command << ": " << file << ": " << why << '\n';
    return 2;  // the executable's one failure status
}

// Shows the record the game would load, so missing keys appear with their constructor
// values and unknown keys do not appear.
int Show(const std::string& file, std::ostream& out, std::ostream& err) {
    nlohmann::ordered_json json;
    std::string why;
    switch (ReadSaveFile(file, json, why, &IsCarPrefDataKey)) {
        case SaveFileRead::Missing:
            // A missing file leaves why empty, so the reason is supplied here.
            return Fail(err, "show", file, "no such file");
        case SaveFileRead::Failed:
        case SaveFileRead::Unopenable:
            return Fail(err, "show", file, why);
        case SaveFileRead::Loaded:
            break;
    }
    CarPrefData record;
    if (!FromJson(json, record, why)) return Fail(err, "show", file, why);
    out << DumpJsonText(ToJson(record)) << '\n';
    // Output that the stream reports as failed also gives status 2, though without a message.
    return out ? 0 : 2;
}

int Write(const std::string& file, std::istream& in, std::ostream& err) {
    // Bounded: a text longer than this could never be loaded again.
    std::string text;
    char buffer[16384];
    // The last, short read sets the stream's fail state yet still delivers bytes, which gcount
    // reveals. With 20000 bytes the first pass takes 16384, the second 3616, and the third gets
    // none and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxStreamStringBytes) {
            return Fail(err, "write", file, "standard input is too long for a save");
        }
    }
    // The loop ends the same way on end of input and on a read error; only bad() tells them apart,
    // and without it a text cut off by an error would go on to be parsed.
    if (in.bad()) return Fail(err, "write", file, "cannot read standard input");

    std::string why;
    const std::optional<nlohmann::ordered_json> json = ParseJsonText(text, why, &IsCarPrefDataKey);
    if (!json) return Fail(err, "write", file, why);
    CarPrefData record;
    // Both the parse and this conversion come before the write, so input that is refused leaves
    // FILE untouched.
    if (!FromJson(*json, record, why)) return Fail(err, "write", file, why);
    if (!WriteSaveFile(file, ToJson(record), why)) return Fail(err, "write", file, why);
    return 0;
}

}  // namespace

int RunSaveTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
    // The size is tested first, which makes the indexing valid; a missing or extra word falls
    // through to the usage line.
    if (args.size() == 2 && args[0] == "show") return Show(args[1], out, err);
    if (args.size() == 2 && args[0] == "write") return Write(args[1], in, err);
    err << kUsage << '\n';
    return 2;
}

}  // namespace rb
