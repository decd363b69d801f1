/*
 * Runs car records through GameSaver against real files and checks the exact bytes, the logged
 * lines and what is left in the folder. A save goes from record to JSON, Base64 and a stream
 * holding one string, then into a temporary file that is renamed over the old one; a load undoes
 * these layers. The fixture gives each test its own data folder and resets the state that
 * GameSaver, the log and the rename hook share across the process. Tests that kill the saver or
 * change process limits or user do so in a child process.
 */
#include "garage/save/game_saver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <random>

#include "garage/save/atomic_file.h"
#include "garage/save/base64.h"
#include "garage/save/json_reader.h"
#include "garage/save/record_stream.h"
#include "garage/save/save_file.h"
#include "save_test_support.h"

namespace rb {
namespace {

namespace fs = std::filesystem;
using test::ListFolder;
using test::ReadBytes;
using test::RunInChild;
using test::TakeErrorLines;
using test::WriteBytes;

// A record in which every field differs from the constructor record.
CarPrefData EveryFieldChanged() {
    CarPrefData d;
    d.selectedWheel = 3;
    d.selectedSpoiler = 2;
    d.selectedCaliper = INT_MAX;
    // Fields set to -1 here start at another value in the constructor record;
    // RoundTripKeepsEveryField compares the two key by key.
    d.selectedWindow = -1;
    d.selectedBodyColor = 11;
    d.selectedBodyTexture = 5;
    d.selectedwheelTexture = 6;
    d.selectedRimTexture = 7;
    d.selectedFrontBumpers = -1;
    d.selectedHoods = -1;
    d.selectedRearBumpers = -1;
    d.selectedRoofCages = -1;
    d.selectedLight = INT_MIN;
    d.BodyColor = "#00FF7A";
    d.WindowColor = "tint \"\xC3\xA9\" \\ \t";
    d.isBodyColourBuy = d.isWindowColourBuy = d.isTexture = d.carIsUnlocked = true;
    d.iswheel = d.isrim = d.isfrontbumpers = d.ishood = true;
    d.isrearbumpers = d.isroof = d.islight = true;
    d.unlockedWheel = {0};
    // Repeats, unsorted entries and negatives are deliberate: a list read back as a sorted or
    // unique set would no longer compare equal.
    d.unlockedSpoiler = {2, 2};
    d.unlockedCaliper = {1, 0, 1};
    d.unlockedWindow = {-1};
    d.unlockedBodyColor = {11, 3, 11, 11};
    d.unlockedBodyTexture = {5, 4, 3, 2, 1, 0};
    d.unlockwheelTexture = {6};
    d.unlockedRimTexture = {7, 7};
    d.unlockedFrontBumper = {1, 2};
    d.unlockedHoods = {2, 1};
    d.unlockedRearBumpers = {INT_MAX};
    d.unlockedRoofCages = {0, 0};
    d.unlockedLight = {9, 8};
    return d;
}

// Wraps text as it stands, Base64 or not, so a test can put a bad string inside a well-formed
// stream.
std::string StreamOfText(std::string_view text) {
    return *WriteStringStream(text);
}
// The text is not checked to be JSON, which lets the bad-file tests spoil just this layer.
std::string StreamOfJson(std::string_view json) {
    return StreamOfText(Base64Encode(json));
}

// The worked example's text with unknown keys added until it has `keys` in all.
std::string PaddedJson(std::size_t keys) {
    // Dropping the closing brace lets members be appended. The record has 39 keys of its own, so
    // counting from 39 gives the total asked for: keys = 41 adds pad39 and pad40. The brace goes
    // back on at the end.
    std::string text(test::kWorkedExampleJson);
    text.pop_back();
    for (std::size_t i = 39; i < keys; ++i) text += ",\"pad" + std::to_string(i) + "\":[0]";
    return text + "}";
}

// GameSaver, Log and the rename hook are reached through static or free functions, so what one
// test sets would carry over into the next within the same process. SetUp and TearDown bracket
// each test for that reason.
class GarageSaveGameSaver : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);
        GameSaver::SetDataFolder(folder_.Path());
        // Cleared last, so that nothing logged before the test body counts towards its expected
        // lines.
        Log::ClearCaptured();
    }
    void TearDown() override {
        // A test may leave its hook set, as FailedRenameRemovesTheTemporaryFile does; it would
        // otherwise run in the saves of later tests.
        SetBeforeRenameHookForTests(nullptr);
        GameSaver::SetDataFolder({});
        Log::SetStderr(true);
    }

    fs::path File(std::string_view name) const {
        // The ending is appended, not set as an extension: "a.b" has to give a.b.save, where
        // replacing the extension would give a.save.
        return folder_.Path() / (std::string(name) + ".save");
    }

    // Saves old under name and returns the file's bytes, to check they survive.
    std::string SaveOld(std::string_view name, const CarPrefData& old) {
        EXPECT_TRUE(GameSaver::Save(name, old));
        // Throws away what the save logged, so the caller's count of error lines starts at zero.
        TakeErrorLines();
        return ReadBytes(File(name));
    }

    void ExpectOneErrorAbout(const fs::path& path, const std::string& what) {
        // Taking the lines also removes them, so each call judges just what was logged since the
        // last one. The ASSERT below guards errors[0], but it only leaves this helper: the calling
        // test goes on.
        const std::vector<std::string> errors = TakeErrorLines();
        ASSERT_EQ(errors.size(), 1u) << what;
        EXPECT_NE(errors[0].find(path.string()), std::string::npos) << what << ": " << errors[0];
    }

    test::TempFolder folder_;
};

// The size adds up as 22 bytes before the length, 2 length bytes, 1104 characters and 1 end byte.
// The 1104 come from 826 bytes of JSON: 276 groups of three, the last one padded, at 4 characters
// each. The folder listing shows that no temporary file stays behind.
TEST_F(GarageSaveGameSaver, WorkedExampleIsWrittenAsThe1129ByteFile) {
    ASSERT_TRUE(GameSaver::Save("Jeep_01", test::WorkedExampleRecord()));
    const std::string bytes = ReadBytes(File("Jeep_01"));
    EXPECT_EQ(bytes.size(), 1129u);
    EXPECT_EQ(bytes, test::WorkedExampleFileBytes());
    EXPECT_EQ(ListFolder(folder_.Path()), std::vector<std::string>{"Jeep_01.save"});
    EXPECT_TRUE(TakeErrorLines().empty());
}

TEST_F(GarageSaveGameSaver, ConstructorRecordIs1088Base64Characters) {
    ASSERT_TRUE(GameSaver::Save("Fresh", CarPrefData{}));
    const std::string bytes = ReadBytes(File("Fresh"));
    // 23 is the fixed part, 22 bytes before the length and one after the text; the 2 are the
    // length itself, which needs a second byte from 128 upwards. The first length byte is 0x40
    // with the high bit set to say that another follows, hence 0xC0.
    ASSERT_EQ(bytes.size(), 23u + 2u + 1088u);
    EXPECT_EQ(bytes.substr(22, 2), "\xC0\x08");  // 1088 = 0x40 | 8 << 7
    const std::string base64 = bytes.substr(24, 1088);
    EXPECT_EQ(Base64Decode(base64), std::string(test::kConstructorJson));
}

// The bytes come from the fixture and not from Save, so a mistake made alike in writing and
// reading cannot cancel itself out.
TEST_F(GarageSaveGameSaver, LoadsAFileWrittenByHandAndLogsItsPath) {
    WriteBytes(File("Jeep_01"), test::WorkedExampleFileBytes());
    EXPECT_EQ(GameSaver::Load<CarPrefData>("Jeep_01"), test::WorkedExampleRecord());
    EXPECT_TRUE(Log::Contains(File("Jeep_01").string()));
    EXPECT_TRUE(TakeErrorLines().empty());
}

TEST_F(GarageSaveGameSaver, RoundTripKeepsEveryField) {
    const CarPrefData changed = EveryFieldChanged();
    // Guard for the fixture: if a field kept its constructor value, losing it on the
    // way would go unnoticed.
    const nlohmann::ordered_json fresh = ToJson(CarPrefData{});
    // Kept in a variable because items() only refers to the value: looping over the items of a
    // temporary would leave the loop with a destroyed object.
    const nlohmann::ordered_json changedJson = ToJson(changed);
    for (const auto& [key, value] : changedJson.items()) {
        EXPECT_NE(value, fresh.at(key)) << key << " is not changed by the fixture";
    }
    // A null colour and an empty one are different values, and the trip through the file must not
    // merge them.
    CarPrefData nullColours = changed;
    nullColours.BodyColor.reset();
    nullColours.WindowColor = "";

    const CarPrefData kRecords[] = {CarPrefData{}, test::WorkedExampleRecord(), changed,
                                    nullColours};
    for (const CarPrefData& record : kRecords) {
        ASSERT_TRUE(GameSaver::Save("Jeep", record));  // each save replaces the last
        EXPECT_EQ(GameSaver::Load<CarPrefData>("Jeep"), record) << ToJson(record).dump();
    }
    EXPECT_TRUE(TakeErrorLines().empty());
}

// A file that is not there is an ordinary answer and logs no error line, unlike a file that is
// there but cannot be read.
TEST_F(GarageSaveGameSaver, MissingFileIsNothingAndOnlyThePathIsLogged) {
    EXPECT_EQ(GameSaver::Load<CarPrefData>("NeverSaved"), std::nullopt);
    EXPECT_TRUE(Log::Contains(File("NeverSaved").string()));
    EXPECT_TRUE(TakeErrorLines().empty());
}

TEST_F(GarageSaveGameSaver, MissingKeysInAFileKeepConstructorValues) {
    WriteBytes(File("Old"),
               StreamOfJson(R"({"selectedWheel":2,"unknownKey":[1],"unlockedLight":[4,4]})"));
    CarPrefData expected;
    expected.selectedWheel = 2;
    expected.unlockedLight = {4, 4};
    EXPECT_EQ(GameSaver::Load<CarPrefData>("Old"), expected);
}

TEST_F(GarageSaveGameSaver, PaddedFileUpToTheLimitsLoadsItsRecord) {
    // The padding keys are ignored by the record but still count towards the limit, so this text
    // sits exactly on it.
    WriteBytes(File("Padded"), StreamOfJson(PaddedJson(kSaveJsonLimits.maxKeys)));
    EXPECT_EQ(GameSaver::Load<CarPrefData>("Padded"), test::WorkedExampleRecord());
    // The outer object is one level and the 31 arrays make it 32, the deepest that is still read.
    const std::string deep = std::string(31, '[') + std::string(31, ']');
    WriteBytes(File("Deep"), StreamOfJson(R"({"selectedHoods":4,"pad":)" + deep + "}"));
    CarPrefData expected;
    expected.selectedHoods = 4;
    EXPECT_EQ(GameSaver::Load<CarPrefData>("Deep"), expected);
    // Compared with an empty list instead of calling empty(), so a failure prints the lines that
    // were logged.
    EXPECT_EQ(TakeErrorLines(), std::vector<std::string>{});
}

TEST_F(GarageSaveGameSaver, UnreadableFilesLoadAsNothingWithOneLoggedLine) {
    // The first 22 bytes of a stream are those before the text's length. A length one past 16 MiB
    // is put after them, with only four characters and an end byte behind it, so the claimed size
    // is far from what the file holds.
    std::string overLimit = StreamOfText("").substr(0, 22);
    AppendVarLength(overLimit, 16u * 1024u * 1024u + 1u);
    overLimit += "AAAA\x0B";
    const std::string worked = test::WorkedExampleFileBytes();

    struct Case {
        const char* what;
        std::string bytes;
    };
    // Ordered from the outside in: the file and its stream, the string in it, Base64, JSON, the
    // types of the fields, and last the limits on keys and depth. Most cases keep the outer layers
    // whole, so the refusal has to come from the layer named. The last one is an object around 33
    // arrays, 34 levels deep.
    const Case kCases[] = {
        {"empty file", ""},
        {"one zero byte", std::string(1, '\0')},
        {"text file", "selectedWheel=3\n"},
        {"stream cut short", worked.substr(0, 600)},
        {"stream without its message end", worked.substr(0, worked.size() - 1)},
        {"length over 16 MiB", overLimit},
        {"root is not a string",
         worked.substr(0, 17) + "\x08\x01\x00\x00\x00\x08\x03\x00\x00\x00\x0B"},
        {"string is not Base64", StreamOfText("{\"selectedWheel\":1}")},
        {"Base64 with a line break", StreamOfText("e30=\n")},
        {"Base64 of non-JSON", StreamOfJson("a jeep in the mud")},
        {"Base64 of bytes that are not UTF-8", StreamOfJson("{\"BodyColor\":\"\xFF\"}")},
        {"Base64 of nothing", StreamOfJson("")},
        {"JSON null", StreamOfJson("null")},
        {"JSON array", StreamOfJson("[0,-1,0]")},
        {"JSON string", StreamOfJson("\"Jeep\"")},
        {"int as string", StreamOfJson(R"({"selectedWheel":"1"})")},
        {"bool as number", StreamOfJson(R"({"isTexture":1})")},
        {"list of strings", StreamOfJson(R"({"unlockedHoods":["1"]})")},
        {"colour as number", StreamOfJson(R"({"BodyColor":16711680})")},
        {"more keys than any save", StreamOfJson(PaddedJson(kSaveJsonLimits.maxKeys + 1))},
        {"nested deeper than any save",
         StreamOfJson("{\"pad\":" + std::string(33, '[') + std::string(33, ']') + "}")},
    };
    // Every case reuses one name within the same run, so Load has to go back to the disk each time
    // and log its own line for each bad file.
    for (const Case& c : kCases) {
        WriteBytes(File("Bad"), c.bytes);
        EXPECT_EQ(GameSaver::Load<CarPrefData>("Bad"), std::nullopt) << c.what;
        ExpectOneErrorAbout(File("Bad"), c.what);
    }
}

TEST_F(GarageSaveGameSaver, RandomBytesLoadAsNothingWithOneLoggedLine) {
    // A fixed seed makes a failing round repeatable; the round number in the message tells which
    // one it was. Lengths start at 1 because the empty file has its own case above.
    std::mt19937 random(20261222);
    for (int i = 0; i < 40; ++i) {
        std::string bytes(std::uniform_int_distribution<std::size_t>(1, 2000)(random), '\0');
        for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
        if (i % 2 == 0) bytes[0] = '\0';  // get past the first check
        WriteBytes(File("Noise"), bytes);
        EXPECT_EQ(GameSaver::Load<CarPrefData>("Noise"), std::nullopt) << i;
        ExpectOneErrorAbout(File("Noise"), "random bytes");
    }
}

// That something exists under the name is not enough to read it as a save. On POSIX systems a
// folder can even be opened for reading, and only the read itself fails.
TEST_F(GarageSaveGameSaver, AFolderOrAPipeInPlaceOfTheFileLoadsAsNothing) {
    // A pipe with no writer would block a plain open for reading, freezing the frame.
    fs::create_directory(File("Folder"));
    ASSERT_EQ(::mkfifo(File("Pipe").c_str(), 0600), 0);
    for (const char* name : {"Folder", "Pipe"}) {
        EXPECT_EQ(GameSaver::Load<CarPrefData>(name), std::nullopt) << name;
        ExpectOneErrorAbout(File(name), name);
    }
}

TEST_F(GarageSaveGameSaver, NamesThatAreNotPlainFileNamesAreRefused) {
    // The data folder is nested in this test's own folder, so the parent we watch for
    // escapes is not shared with tests running in parallel.
    const fs::path parent = folder_.Path();
    // A name such as "../Escape" would land in parent, one level above the data folder, where the
    // listing taken below would show it.
    const fs::path data = parent / "data";
    fs::create_directory(data);
    GameSaver::SetDataFolder(data);
    const std::vector<std::string> before = ListFolder(parent);
    // The last name needs its explicit length, since a plain literal would end at the zero byte.
    // System calls end a path there too, so such a name would reach a different file from the one
    // asked for.
    const std::string kNames[] = {"",
                                  ".",
                                  "..",
                                  "../Escape",
                                  "a/b",
                                  "/Absolute",
                                  "Back\\Slash",
                                  "Jeep/",
                                  std::string("Je\0ep", 5)};
    for (const std::string& name : kNames) {
        EXPECT_FALSE(GameSaver::Save(name, CarPrefData{})) << name;
        EXPECT_EQ(TakeErrorLines().size(), 1u) << name;
        EXPECT_EQ(GameSaver::Load<CarPrefData>(name), std::nullopt) << name;
        EXPECT_EQ(TakeErrorLines().size(), 1u) << name;
    }
    EXPECT_TRUE(ListFolder(data).empty());
    EXPECT_EQ(ListFolder(parent), before);
    // Joining a path with an absolute one drops the left side, so "/Absolute" would leave the data
    // folder altogether.
    EXPECT_FALSE(fs::exists("/Absolute.save"));
}

TEST_F(GarageSaveGameSaver, UnusualButPlainNamesAreFiles) {
    // Only the whole names "." and ".." are special: dots at either end, spaces, UTF-8 and a lone
    // dash are plain characters. Loading after saving shows that both sides build the same path.
    const std::string kNames[] = {"..Jeep", "Jeep.", "a.b", " Jeep 1 ", "J\xC3\xBCp", "-"};
    for (const std::string& name : kNames) {
        ASSERT_TRUE(GameSaver::Save(name, test::WorkedExampleRecord())) << name;
        EXPECT_EQ(ReadBytes(File(name)), test::WorkedExampleFileBytes()) << name;
        EXPECT_EQ(GameSaver::Load<CarPrefData>(name), test::WorkedExampleRecord()) << name;
    }
    EXPECT_TRUE(TakeErrorLines().empty());
}

TEST_F(GarageSaveGameSaver, NoDataFolderSetIsAnErrorNotTheRootFolder) {
    // An empty folder glued to the name with a slash would give /Jeep.save, which is why the root
    // folder is checked at the end.
    GameSaver::SetDataFolder({});
    EXPECT_FALSE(GameSaver::Save("Jeep", CarPrefData{}));
    EXPECT_EQ(TakeErrorLines().size(), 1u);
    EXPECT_EQ(GameSaver::Load<CarPrefData>("Jeep"), std::nullopt);
    EXPECT_EQ(TakeErrorLines().size(), 1u);
    EXPECT_FALSE(fs::exists("/Jeep.save"));
}

TEST_F(GarageSaveGameSaver, SaveKilledBetweenWriteAndRenameLeavesTheOldFile) {
    const CarPrefData old = test::WorkedExampleRecord();
    const std::string oldBytes = SaveOld("Jeep", old);
    const CarPrefData next = EveryFieldChanged();

    // SIGKILL cannot be caught, so no cleanup code runs, and the child keeps the test itself
    // alive. If the hook were not called, the child would return 3 and the check for a signal
    // would fail.
    const int status = RunInChild([&] {
        SetBeforeRenameHookForTests([](const fs::path&) { ::raise(SIGKILL); });
        GameSaver::Save("Jeep", next);
        return 3;  // the hook never returns
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    // The child died with the new record complete on disk, only not yet renamed.
    const std::vector<std::string> names = ListFolder(folder_.Path());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "Jeep.save");
    // rfind with position 0 asks whether the name starts with this text; what follows it differs
    // from save to save.
    EXPECT_EQ(names[1].rfind("Jeep.save.tmp-", 0), 0u) << names[1];
    std::string why;
    EXPECT_EQ(ReadBytes(folder_.Path() / names[1]),
              EncodeSaveFile(DumpJsonText(ToJson(next)), why));

    EXPECT_EQ(ReadBytes(File("Jeep")), oldBytes);
    EXPECT_EQ(GameSaver::Load<CarPrefData>("Jeep"), old);
    // The leftover does not get in the way of the next save.
    ASSERT_TRUE(GameSaver::Save("Jeep", next));
    EXPECT_EQ(GameSaver::Load<CarPrefData>("Jeep"), next);
    EXPECT_TRUE(TakeErrorLines().empty());
}

TEST_F(GarageSaveGameSaver, FullDiskFailsTheSaveAndKeepsTheOldFile) {
    const CarPrefData old = test::WorkedExampleRecord();
    const std::string oldBytes = SaveOld("Jeep", old);
    // The limit and the ignored signal hold for a whole process, and an ordinary user cannot raise
    // a lowered hard limit again, so both stay in the child. Its exit code names the step that
    // failed.
    const int status = RunInChild([&] {
        // A file size limit fails write() the way a full disk does.
        ::signal(SIGXFSZ, SIG_IGN);
        // With the signal ignored, write() reports an error instead of the process being killed.
        // It may first accept 100 bytes, so a short write has to be noticed too: the record is
        // much longer than that.
        const rlimit limit{100, 100};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        if (GameSaver::Save("Jeep", EveryFieldChanged())) return 11;
        if (TakeErrorLines().size() != 1) return 12;
        if (ListFolder(folder_.Path()) != std::vector<std::string>{"Jeep.save"}) return 13;
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(File("Jeep")), oldBytes);
    EXPECT_EQ(GameSaver::Load<CarPrefData>("Jeep"), old);
}

TEST_F(GarageSaveGameSaver, ReadOnlyFolderFailsTheSaveAndKeepsTheOldFile) {
    const CarPrefData old = test::WorkedExampleRecord();
    const std::string oldBytes = SaveOld("Jeep", old);
    // Only the folder loses its write permission, while Jeep.save keeps its own. A save that wrote
    // straight into the old file would therefore still succeed and be caught here; one that needs
    // a new temporary file cannot create it.
    fs::permissions(folder_.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                        fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    // Answers with a code instead of using EXPECT, so the same steps can run in this process or in
    // a child that reports through its exit status.
    auto attempt = [&] {
        if (GameSaver::Save("Jeep", EveryFieldChanged())) return 11;
        if (TakeErrorLines().size() != 1) return 12;
        return 0;
    };
    if (::geteuid() != 0) {
        EXPECT_EQ(attempt(), 0);
    } else {
        // Permissions do not bind root; save as an unprivileged user instead.
        const int status = RunInChild([&] {
            // The group goes first: once setuid has given up root, the process may no longer
            // change its group.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 20;
            // The folders above the test folder may be closed to this user, in which case a failed
            // save would prove nothing. Code 21 turns that into a skip.
            if (::access(folder_.Path().c_str(), R_OK | X_OK) != 0) return 21;
            return attempt();
        });
        ASSERT_TRUE(WIFEXITED(status)) << status;
        if (WEXITSTATUS(status) == 21) GTEST_SKIP() << "test folder not reachable as nobody";
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    EXPECT_EQ(ListFolder(folder_.Path()), std::vector<std::string>{"Jeep.save"});
    EXPECT_EQ(ReadBytes(File("Jeep")), oldBytes);
    EXPECT_EQ(GameSaver::Load<CarPrefData>("Jeep"), old);
}

TEST_F(GarageSaveGameSaver, MissingFolderFailsTheSaveAndIsNotCreated) {
    const fs::path gone = folder_.Path() / "gone";
    GameSaver::SetDataFolder(gone);
    EXPECT_FALSE(GameSaver::Save("Jeep", CarPrefData{}));
    // The error has to name the file that was to be written, so the wrong folder can be seen in
    // the log.
    ExpectOneErrorAbout(gone / "Jeep.save", "missing folder");
    EXPECT_FALSE(fs::exists(gone));
}

TEST_F(GarageSaveGameSaver, FailedRenameRemovesTheTemporaryFile) {
    // A non-empty folder where the file should go cannot be renamed over. It turns up
    // just before the rename: one there before the save is never written over at all.
    SetBeforeRenameHookForTests([](const fs::path& temporary) {
        // The hook captures nothing and finds the folder from the temporary file's path, which
        // works because the temporary lies beside the file it is to replace.
        const fs::path busy = temporary.parent_path() / "Busy.save";
        fs::create_directory(busy);
        WriteBytes(busy / "inside", "x");
    });
    EXPECT_FALSE(GameSaver::Save("Busy", CarPrefData{}));
    ExpectOneErrorAbout(File("Busy"), "rename");
    // With the temporary gone, the folder in the way is all that is left, and its content is
    // untouched.
    EXPECT_EQ(ListFolder(folder_.Path()), std::vector<std::string>{"Busy.save"});
    EXPECT_EQ(ListFolder(File("Busy")), std::vector<std::string>{"inside"});
}

// A save that is there but cannot be read keeps the player's record: it is not replaced
// for the rest of the run, even once it can be read again, and that is said once.
TEST_F(GarageSaveGameSaver, AFileThatCannotBeOpenedIsNeverReplaced) {
    const CarPrefData old = test::WorkedExampleRecord();
    struct Case {
        const char* what;
        void (*block)(const fs::path& file);
        bool needsNonRoot;
    };
    // Opening the self-link fails for root too, as the system gives up following it. The relative
    // target makes it point at its own name in the same folder. Permissions do not stop root,
    // hence the flag on the last case.
    const Case kCases[] = {
        {"link to itself", [](const fs::path& f) { fs::create_symlink(f.filename(), f); }, false},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, false},
        {"no permission", [](const fs::path& f) { fs::permissions(f, fs::perms::none); }, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        if (c.needsNonRoot && ::geteuid() == 0) continue;  // root reads any file
        // Save has to notice the blocked file by itself when no Load came before it. In both
        // orders exactly one error line is expected, so a refusal after a failed Load adds no
        // second one.
        for (const bool loadFirst : {true, false}) {
            // Setting the folder, even to the same path, makes GameSaver forget which files it
            // refused. Without it SaveOld would be refused on the second pass.
            GameSaver::SetDataFolder(folder_.Path());  // a new run
            const std::string oldBytes = SaveOld("Jeep", old);
            // A link or a folder can only be made once the name is free; the permission case needs
            // the file itself to stay.
            if (!c.needsNonRoot) fs::remove(File("Jeep"));
            c.block(File("Jeep"));
            if (loadFirst) {
                EXPECT_EQ(GameSaver::Load<CarPrefData>("Jeep"), std::nullopt);
            }
            EXPECT_FALSE(GameSaver::Save("Jeep", EveryFieldChanged()));
            ExpectOneErrorAbout(File("Jeep"), c.what);

            // Readable again in the middle of the run: still not written over.
            fs::remove(File("Jeep"));
            WriteBytes(File("Jeep"), oldBytes);
            EXPECT_FALSE(GameSaver::Save("Jeep", EveryFieldChanged()));
            EXPECT_TRUE(TakeErrorLines().empty()) << "said once per run";
            EXPECT_EQ(ReadBytes(File("Jeep")), oldBytes);
            GameSaver::SetDataFolder(folder_.Path());  // the next run reads it
            EXPECT_EQ(GameSaver::Load<CarPrefData>("Jeep"), old);
            fs::remove(File("Jeep"));
        }
    }
}

// A damaged save is kept beside the fresh one as NAME.save.corrupt-<time>.
TEST_F(GarageSaveGameSaver, ADamagedFileIsKeptAsideBeforeAFreshRecordGoesIn) {
    // One case fails as a stream, the other is a good stream whose record has a wrong type; both
    // count as damaged. The explicit length keeps the leading zero byte from ending the string.
    const struct {
        const char* what;
        std::string bytes;
    } kCases[] = {
        {"random bytes", std::string("\0\x13garbage\xFF", 11)},
        {"a stream of no record", StreamOfJson(R"({"selectedWheel":"1"})")},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // A folder per case keeps the set-aside file of one case out of the next one's listing.
        test::TempFolder folder;
        GameSaver::SetDataFolder(folder.Path());
        const fs::path file = folder.Path() / "Jeep.save";
        WriteBytes(file, c.bytes);
        EXPECT_EQ(GameSaver::Load<CarPrefData>("Jeep"), std::nullopt);
        // Drops the line logged by Load, so the one checked after the save is the save's own: it
        // succeeds and still reports the damaged file.
        TakeErrorLines();
        ASSERT_TRUE(GameSaver::Save("Jeep", EveryFieldChanged()));
        ExpectOneErrorAbout(file, c.what);
        const std::vector<std::string> names = ListFolder(folder.Path());
        ASSERT_EQ(names.size(), 2u) << ::testing::PrintToString(names);
        EXPECT_EQ(names[0], "Jeep.save");
        EXPECT_EQ(names[1].rfind("Jeep.save.corrupt-", 0), 0u) << names[1];
        // The old bytes must survive exactly as they were, not merely in a file of the right name.
        EXPECT_EQ(ReadBytes(folder.Path() / names[1]), c.bytes);
        EXPECT_EQ(GameSaver::Load<CarPrefData>("Jeep"), EveryFieldChanged());
        // The next save replaces a good file as usual, with nothing more kept aside.
        ASSERT_TRUE(GameSaver::Save("Jeep", CarPrefData{}));
        EXPECT_EQ(ListFolder(folder.Path()).size(), 2u);
    }
}

TEST_F(GarageSaveGameSaver, TemporariesOfKilledSavesAreRemovedAndLiveOnesKept) {
    // Abandoned files are told by their name: ".save.tmp-" and six characters. The kept names each
    // miss part of that: three characters after the dash, no ".save", or another ending
    // altogether.
    const std::vector<std::string> dead = {"Jeep.save.tmp-a1B2c3", "Cabin.save.tmp-zzzzzz"};
    const std::vector<std::string> kept = {"Jeep.save", "Jeep.save.tmp-abc", "notes.tmp-abcdef",
                                           "Jeep.save.corrupt-20261225-101010"};
    for (const auto& name : dead) WriteBytes(folder_.Path() / name, "half a save");
    for (const auto& name : kept) WriteBytes(folder_.Path() / name, "other");
    // A save being written right now by another process holds its temporary's lock.
    const fs::path live = folder_.Path() / "Live.save.tmp-LIVE01";
    // A flock belongs to the opened file, not to the process, so the lock taken here also blocks a
    // second open of the same file in this process. That lets the test play the other saver. It
    // has to stay open across the call below, as closing it gives up the lock.
    const int fd = ::open(live.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    GameSaver::RemoveAbandonedSaves();
    ::close(fd);
    std::vector<std::string> expected = kept;
    expected.push_back("Live.save.tmp-LIVE01");
    // Sorted to match ListFolder, whose names are compared in order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ListFolder(folder_.Path()), expected);
}

}  // namespace
}  // namespace rb
