// Car save files: Save + Load of a full record against writing and reading the same
// bytes with plain file calls, with and without the flush to disk, in the same run;
// and loading a file padded with unknown keys, 100,000 against 10,000, whose ratio is
// 10 when reading is linear in the file (it was about 100 when each key was looked up
// among all before it).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "garage/save/car_pref_data.h"
#include "garage/save/game_saver.h"
#include "garage/save/json_reader.h"
#include "garage/save/save_file.h"
#include "platform/core/log.h"
#include "ratio_reporter.h"

namespace {

// The static local runs its lambda on the first call alone, so later calls in this process get the
// same, already created folder; the process id in its name keeps two runs at once off each other's
// files.
std::filesystem::path Folder() {
    static const std::filesystem::path dir = [] {
        auto d =
            std::filesystem::temp_directory_path() / ("rb-bench-save-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// Fills the lists with 2 x 12, 4 x 6 and 11 entries, 59 in all, so that every save in this file
// carries the same sizeable record.
rb::CarPrefData FullRecord() {
    rb::CarPrefData d;
    d.BodyColor = "#C0392BFF";
    d.WindowColor = "#1A2B3C";
    for (int i = 0; i < 12; ++i) {
        d.unlockwheelTexture.push_back(i);
        d.unlockedRimTexture.push_back(i);
    }
    for (int i = 0; i < 6; ++i) {
        d.unlockedFrontBumper.push_back(i);
        d.unlockedHoods.push_back(i);
        d.unlockedRearBumpers.push_back(i);
        d.unlockedRoofCages.push_back(i);
    }
    for (int i = 0; i < 11; ++i) d.unlockedLight.push_back(i);
    return d;
}

std::string FileBytes() {
    rb::GameSaver::SetDataFolder(Folder());
    rb::GameSaver::Save("Bytes", FullRecord());
    const auto p = Folder() / "Bytes.save";
    // The string gets its full length first, because read() fills existing storage and does not
    // grow it.
    std::string bytes(std::filesystem::file_size(p), '\0');
    const int fd = ::open(p.c_str(), O_RDONLY);
    benchmark::DoNotOptimize(::read(fd, bytes.data(), bytes.size()));
    ::close(fd);
    return bytes;
}

void SaveAndLoad(benchmark::State& state) {
    rb::Log::SetStderr(false);
    rb::GameSaver::SetDataFolder(Folder());
    // Built before the loop, so that only saving and loading are timed.
    const rb::CarPrefData record = FullRecord();
    for (auto _ : state) {
        rb::GameSaver::Save("Jeep_01", record);
        benchmark::DoNotOptimize(rb::GameSaver::Load<rb::CarPrefData>("Jeep_01"));
    }
    // Emptied after the loop, outside the timed part.
    rb::Log::ClearCaptured();
}

template <bool kFlush>
void PlainWriteAndRead(benchmark::State& state) {
    const std::string bytes = FileBytes();
    const auto path = Folder() / "plain.save";
    std::string back(bytes.size(), '\0');
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        // Without fsync, write() may return while the bytes are still only in the system's cache;
        // with it, the wait for the disk is timed too.
        if (kFlush) ::fsync(fd);
        ::close(fd);
        fd = ::open(path.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, back.data(), back.size()));
        ::close(fd);
    }
}

// A full record's file with unknown keys added until it has `keys` in all.
void WritePaddedSave(const char* name, std::size_t keys) {
    std::string text = rb::DumpJsonText(rb::ToJson(FullRecord()));
    // Drops the closing brace so that more members can be appended; the loop adds them and the
    // brace goes back on afterwards.
    text.pop_back();
    // Counting from 39 leaves room for the record's own keys: for 10,000 it adds pad39 to pad9999,
    // which is 9,961 keys, each with a different name.
    for (std::size_t i = 39; i < keys; ++i) text += ",\"pad" + std::to_string(i) + "\":0";
    text += '}';
    std::string why;
    const auto path = Folder() / (std::string(name) + ".save");
    if (!rb::WriteSaveFile(path, *rb::ParseJsonText(text, why), why)) std::abort();
}

template <std::size_t kKeys>
void LoadPadded(benchmark::State& state) {
    rb::Log::SetStderr(false);
    rb::GameSaver::SetDataFolder(Folder());
    // The key count is part of the name, so the two sizes use separate files.
    const std::string name = "Padded" + std::to_string(kKeys);
    WritePaddedSave(name.c_str(), kKeys);
    for (auto _ : state) {
        auto record = rb::GameSaver::Load<rb::CarPrefData>(name);
        // A load that gives nothing is reported as an error, so a quick failure cannot pass for a
        // fast load.
        if (!record) state.SkipWithError("the padded save did not load");
        benchmark::DoNotOptimize(record);
    }
    rb::Log::ClearCaptured();
}
static_assert(rb::kSaveJsonLimits.maxKeys >= 100'000, "the padded file must load");

}  // namespace

// The two sides of a comparison share the name before the slash; SaveAndLoad is registered twice
// to stand beside both baselines.
#define RB_PAIR(fn, name) BENCHMARK(fn)->Name(name)->Repetitions(3)->ReportAggregatesOnly()
RB_PAIR(SaveAndLoad, "save_and_load_vs_flushed_plain_io/ours");
RB_PAIR(PlainWriteAndRead<true>, "save_and_load_vs_flushed_plain_io/baseline");
RB_PAIR(SaveAndLoad, "save_and_load_vs_unflushed_plain_io/ours");
RB_PAIR(PlainWriteAndRead<false>, "save_and_load_vs_unflushed_plain_io/baseline");
// Both sides run the same code here: the large file is "ours" and the small one the baseline, so
// their ratio is the growth.
RB_PAIR(LoadPadded<100'000>, "load_100k_keys_vs_10k_keys/ours");
RB_PAIR(LoadPadded<10'000>, "load_100k_keys_vs_10k_keys/baseline");

RB_BENCH_MAIN()
