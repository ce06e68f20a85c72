// The desktop sequencer (FluidSynth through SDL audio) on its own, outside the headless test
// backend: what it refuses and that it refuses quietly, its device ids, the notice at the end of a
// tune, and an offline render of the game's tune that must be audible and last as long as the file
// says. Run from the project root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <list>
#include <string>
#include <thread>
#include <vector>

#include "data_files.h"
#include "platform/common/midi_file_check.h"
#include "platform/platform.h"
#include "platform/sdl/fluid_engine.h"
#include "platform/sdl/sdl_backend.h"
#include "support/midi_bytes.h"
#include "support/temp_files.h"

namespace {

const char* const Tune = datafiles::Tune;
const char* const SoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// A quarter-second note and its end: format 0, 96 ticks a quarter note at the default tempo.
const Bytes ShortTune = {'M',  'T', 'h', 'd',  0,    0,  0, 6,    0,    0,    0,    1,    0,
                         96,   'M', 'T', 'r',  'k',  0,  0, 0,    15,   0x00, 0xC0, 0x00, 0x00,
                         0x90, 60,  100, 0x30, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value) : name(name) {
        if (const char* old = getenv(name)) previous = old, hadPrevious = true;
        setenv(name, value, 1);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        if (hadPrevious)
            setenv(name, previous.c_str(), 1);
        else
            unsetenv(name);
    }

  private:
    const char* name;
    std::string previous;
    bool hadPrevious = false;
};

// Everything written to standard output and standard error while run() runs, by anyone in the
// process (FluidSynth, SDL, ALSA write straight to the file descriptors).
std::string outputOf(const std::function<void()>& run) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::FILE* sink = std::tmpfile();
    if (!sink) return "cannot capture output";
    const int savedOut = dup(1), savedError = dup(2);
    dup2(fileno(sink), 1);
    dup2(fileno(sink), 2);
    run();
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut, 1);
    dup2(savedError, 2);
    close(savedOut);
    close(savedError);
    std::rewind(sink);
    std::string text;
    for (int c = std::fgetc(sink); c != EOF; c = std::fgetc(sink)) text.push_back(static_cast<char>(c));
    std::fclose(sink);
    return text;
}

// ---- Refusals ----------------------------------------------------------------------------------

struct Refusal {
    const char* name;
    // Prepares the case in folder and returns the MIDI path to open; may set the environment or
    // choose a soundfont (chosen only for this case).
    std::function<std::string(TempFolder&, std::list<ScopedEnvironment>&)> prepare;
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

const Refusal Refusals[] = {
    {"MissingFile", [](TempFolder& folder, auto&) { return folder.path() + "/NoSuchTune.mid"; }},
    {"Folder", [](TempFolder& folder, auto&) { return folder.path(); }},
    {"Garbage", [](TempFolder& folder, auto&) { return folder.put("garbage.mid", Bytes(4096, 0x5A)); }},
    {"TruncatedTune",
     [](TempFolder& folder, auto&) {
         Bytes tune = readFile(Tune);
         tune.resize(tune.size() / 2);
         return folder.put("half.mid", tune);
     }},
    {"MissingSoundFont",
     [](TempFolder& folder, auto&) {
         platform::sdl::chooseSoundFont(folder.path() + "/none.sf2");
         return std::string(Tune);
     }},
    {"BrokenSoundFont",
     [](TempFolder& folder, auto&) {
         platform::sdl::chooseSoundFont(folder.put("broken.sf2", Bytes(2048, 0x11)));
         return std::string(Tune);
     }},
    {"TruncatedSoundFont",
     [](TempFolder& folder, auto&) {
         Bytes soundFont = readFile(SoundFont);
         soundFont.resize(std::min<std::size_t>(soundFont.size(), 65536));
         platform::sdl::chooseSoundFont(folder.put("cut.sf2", soundFont));
         return std::string(Tune);
     }},
    // ALSA itself complains on stderr about a card it cannot find.
    {"NoSuchSoundCard",
     [](TempFolder&, std::list<ScopedEnvironment>& environment) {
         environment.emplace_back("SDL_AUDIODRIVER", "alsa");
         environment.emplace_back("AUDIODEV", "hw:97,0");
         return std::string(Tune);
     }},
    {"NoAudioForSdl",
     [](TempFolder&, std::list<ScopedEnvironment>& environment) {
         environment.emplace_back("SDL_AUDIODRIVER", "none-such");
         return std::string(Tune);
     }},
};

class SequencerRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(SequencerRefusal, FailsWithoutAWordAndHoldsNothing) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    struct SoundFontBack {
        ~SoundFontBack() { platform::sdl::chooseSoundFont(""); }
    } soundFontBack;
    std::list<ScopedEnvironment> environment;
    const std::string path = GetParam().prepare(folder, environment);

    unsigned deviceId = 77;
    unsigned result = 0;
    const std::string output = outputOf([&] { result = platform::sequencerOpen(path.c_str(), deviceId); });
    EXPECT_NE(result, 0u);
    EXPECT_EQ(deviceId, 77u);
    EXPECT_EQ(output, "");
}

INSTANTIATE_TEST_SUITE_P(Table, SequencerRefusal, ::testing::ValuesIn(Refusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// ---- Soundfonts damaged inside ---------------------------------------------------------------
// Whole RIFF "sfbk" files, so the open takes them, but FluidSynth's loader refuses them later, on
// the device's own thread.

std::uint32_t little32(const Bytes& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

void putLittle32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Where the chunk of that id, or the list of that type, starts in a RIFF file: its id, then its
// length. 0 when the file has none.
std::size_t chunkAt(const Bytes& riff, const char* id) {
    std::size_t at = 12;
    while (at + 12 <= riff.size()) {
        const bool list = std::equal("LIST", "LIST" + 4, riff.begin() + at);
        if (std::equal(id, id + 4, riff.begin() + at + (list ? 8 : 0))) return at;
        const std::uint32_t length = little32(riff, at + 4);
        at += list ? 12 : 8 + length + (length & 1);
    }
    return 0;
}

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
};

void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

const Damage Damages[] = {
    {"PresetHeadersOfAWrongLength",  // no longer a whole number of 38-byte records
     [](Bytes& riff) {
         const std::size_t phdr = chunkAt(riff, "phdr");
         putLittle32(riff, phdr + 4, little32(riff, phdr + 4) + 1);
     }},
    {"SamplesPastTheirList",
     [](Bytes& riff) {
         const std::size_t sdta = chunkAt(riff, "sdta"), smpl = chunkAt(riff, "smpl");
         putLittle32(riff, smpl + 4, little32(riff, sdta + 4) + 1000);
     }},
    {"CutShortWithItsSizeMended",
     [](Bytes& riff) {
         riff.resize(riff.size() / 2);
         putLittle32(riff, 4, static_cast<std::uint32_t>(riff.size() - 8));
     }},
};

class DamagedSoundFont : public ::testing::TestWithParam<Damage> {
  protected:
    ScopedEnvironment silentAudio{"SDL_AUDIODRIVER", "dummy"};
};

// The game opens its tune again at every switch between window and full screen: a soundfont that
// fails to load must stay quiet every time, leave no watch behind and answer as documented.
TEST_P(DamagedSoundFont, TheLoadFailsQuietlyLeavesNoWatchAndAnswersCannotLoad) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    Bytes soundFont = readFile(SoundFont);
    for (const char* id : {"sdta", "smpl", "phdr"}) ASSERT_NE(chunkAt(soundFont, id), 0u) << id;
    GetParam().apply(soundFont);
    platform::sdl::chooseSoundFont(folder.put("damaged.sf2", soundFont));
    struct SoundFontBack {
        ~SoundFontBack() { platform::sdl::chooseSoundFont(""); }
    } soundFontBack;
    char window;
    const auto noticeWindow = reinterpret_cast<platform::WindowHandle>(&window);
    using namespace platform::sdl::sequencerError;

    const std::string output = outputOf([&] {
        for (int open = 0; open < 2; ++open) {
            unsigned id = 0;
            ASSERT_EQ(platform::sequencerOpen(Tune, id), 0u) << "the open only checks the file's form";
            // Sent while the soundfont loads, as the game does: the watch starts, and must end
            // with the load.
            const unsigned played = platform::sequencerPlay(id, noticeWindow);
            EXPECT_TRUE(played == 0 || played == CannotLoad) << played;
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (platform::sdl::sequencerEndWatches() > 0 && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            EXPECT_EQ(platform::sdl::sequencerEndWatches(), 0u);

            EXPECT_EQ(platform::sequencerSeekToStart(id), CannotLoad);
            EXPECT_EQ(platform::sequencerPlay(id, noticeWindow), CannotLoad);
            EXPECT_EQ(platform::sdl::sequencerEndWatches(), 0u);
            EXPECT_EQ(platform::sequencerStop(id), 0u);
            EXPECT_EQ(platform::sequencerClose(id), 0u);
        }
    });
    EXPECT_EQ(output, "");
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedSoundFont, ::testing::ValuesIn(Damages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST(Sequencer, NullPathIsRefused) {
    unsigned deviceId = 0;
    EXPECT_NE(platform::sequencerOpen(nullptr, deviceId), 0u);
}

TEST(Sequencer, CommandsForDevicesNeverOpenedFail) {
    for (unsigned id : {0u, 1u, 4242u}) {
        EXPECT_NE(platform::sequencerSeekToStart(id), 0u) << id;
        EXPECT_NE(platform::sequencerPlay(id, nullptr), 0u) << id;
        EXPECT_NE(platform::sequencerStop(id), 0u) << id;
        EXPECT_NE(platform::sequencerClose(id), 0u) << id;
    }
}

// ---- A device on SDL's silent audio driver ------------------------------------------------
// That driver takes one device at a time, as the game uses them.

class SequencerDevice : public ::testing::Test {
  protected:
    ScopedEnvironment silentAudio{"SDL_AUDIODRIVER", "dummy"};
};

TEST_F(SequencerDevice, IdsCountUpAndAClosedIdIsGone) {
    unsigned first = 0, second = 0;
    ASSERT_EQ(platform::sequencerOpen(Tune, first), 0u);
    EXPECT_GE(first, 1u);
    EXPECT_EQ(platform::sequencerClose(first), 0u);
    EXPECT_NE(platform::sequencerClose(first), 0u);
    EXPECT_NE(platform::sequencerSeekToStart(first), 0u);
    EXPECT_NE(platform::sequencerPlay(first, nullptr), 0u);
    EXPECT_NE(platform::sequencerStop(first), 0u);

    ASSERT_EQ(platform::sequencerOpen(Tune, second), 0u);
    EXPECT_EQ(second, first + 1);  // never handed out twice
    EXPECT_EQ(platform::sequencerClose(second), 0u);
}

TEST_F(SequencerDevice, TheGamesCommandsSucceedInTheirOrderQuietly) {
    const std::string output = outputOf([] {
        unsigned id = 0;
        ASSERT_EQ(platform::sequencerOpen(Tune, id), 0u);
        EXPECT_EQ(platform::sequencerSeekToStart(id), 0u);
        EXPECT_EQ(platform::sequencerPlay(id, nullptr), 0u);
        EXPECT_EQ(platform::sequencerSeekToStart(id), 0u);  // rewinding while playing
        EXPECT_EQ(platform::sequencerPlay(id, nullptr), 0u);
        EXPECT_EQ(platform::sequencerStop(id), 0u);
        EXPECT_EQ(platform::sequencerSeekToStart(id), 0u);
        EXPECT_EQ(platform::sequencerClose(id), 0u);
    });
    EXPECT_EQ(output, "");
}

// Collects sequencer notices from the message queue until there is one or the limit passes.
std::vector<platform::Message> awaitNotice(std::chrono::seconds limit) {
    std::vector<platform::Message> notices;
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (notices.empty() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        platform::Message message;
        while (platform::peekMessage(message)) {
            if (message.type == platform::MessageType::SequencerNotice) notices.push_back(message);
        }
    }
    return notices;
}

// The first run is stopped at once; it would have ended before the second, so by the time the
// second run's notice is in, one of the first would be too.
TEST_F(SequencerDevice, OnlyARunPlayedToItsEndNotifiesItsWindow) {
    TempFolder folder;
    const std::string shortTune = folder.put("short.mid", ShortTune);
    char windows[2];
    const auto stoppedWindow = reinterpret_cast<platform::WindowHandle>(&windows[0]);
    const auto playedWindow = reinterpret_cast<platform::WindowHandle>(&windows[1]);

    unsigned id = 0;
    ASSERT_EQ(platform::sequencerOpen(shortTune.c_str(), id), 0u);
    ASSERT_EQ(platform::sequencerPlay(id, stoppedWindow), 0u);
    ASSERT_EQ(platform::sequencerStop(id), 0u);
    ASSERT_EQ(platform::sequencerSeekToStart(id), 0u);
    ASSERT_EQ(platform::sequencerPlay(id, playedWindow), 0u);

    std::vector<platform::Message> notices = awaitNotice(std::chrono::seconds(30));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].window, playedWindow);
    EXPECT_EQ(notices[0].lParam, static_cast<std::intptr_t>(id));

    // Played again from the start: a notice for the new run.
    ASSERT_EQ(platform::sequencerSeekToStart(id), 0u);
    ASSERT_EQ(platform::sequencerPlay(id, stoppedWindow), 0u);
    notices = awaitNotice(std::chrono::seconds(30));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].window, stoppedWindow);
    EXPECT_EQ(platform::sequencerClose(id), 0u);
}

// One note held for eight seconds: format 0, 96 ticks a quarter note at the default tempo.
Bytes eightSecondTune() {
    const Bytes events = Bytes{0x00, 0xC0, 0x00, 0x00, 0x90, 60, 100} +
                         Bytes{0x8C, 0x00, 0x80, 60, 0} +  // 16 quarter notes later
                         Bytes{0x00, 0xFF, 0x2F, 0x00};
    return chunk("MThd", big(0, 2) + big(1, 2) + big(96, 2)) + chunk("MTrk", events);
}

// Stopped halfway and rewound, the tune plays its whole length again before the notice: without
// the rewind the notice would come half the tune sooner.
TEST_F(SequencerDevice, ARewoundTunePlaysItsWholeLengthAgain) {
    TempFolder folder;
    const Bytes tune = eightSecondTune();
    const double seconds = platform::common::midiDurationSeconds(tune.data(), tune.size());
    ASSERT_NEAR(seconds, 8.0, 0.01);
    const std::string path = folder.put("eight.mid", tune);
    char window;
    const auto noticeWindow = reinterpret_cast<platform::WindowHandle>(&window);

    unsigned id = 0;
    ASSERT_EQ(platform::sequencerOpen(path.c_str(), id), 0u);
    ASSERT_EQ(platform::sequencerPlay(id, noticeWindow), 0u);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds / 2));
    ASSERT_EQ(platform::sequencerStop(id), 0u);
    ASSERT_EQ(platform::sequencerSeekToStart(id), 0u);
    const auto replayed = std::chrono::steady_clock::now();
    ASSERT_EQ(platform::sequencerPlay(id, noticeWindow), 0u);

    const std::vector<platform::Message> notices = awaitNotice(std::chrono::seconds(60));
    const std::chrono::duration<double> untilNotice = std::chrono::steady_clock::now() - replayed;
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_GE(untilNotice.count(), seconds);
    EXPECT_EQ(platform::sequencerClose(id), 0u);
}

// ---- Offline rendering of the game's tune ----------------------------------------------------

TEST(FluidTune, TheGamesTuneIsAudibleAndLastsAsLongAsTheFileSays) {
    const Bytes file = readFile(Tune);
    const double seconds = platform::common::midiDurationSeconds(file.data(), file.size());
    ASSERT_GT(seconds, 0.0);

    platform::sdl::FluidTune tune;
    ASSERT_TRUE(tune.load(Tune));
    const int rate = tune.sampleRate();
    ASSERT_GT(rate, 0);
    ASSERT_TRUE(tune.start());

    constexpr int Block = 1024;
    std::vector<std::int16_t> samples(2 * Block);
    const long limit = static_cast<long>((seconds + 30.0) * rate);
    long frames = 0, framesAtLastTick = -1;
    double sumOfSquares = 0.0;
    int peak = 0;
    while (!tune.finished() && frames < limit) {
        ASSERT_TRUE(tune.render(samples.data(), Block));
        frames += Block;
        for (std::int16_t s : samples) {
            sumOfSquares += static_cast<double>(s) * s;
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        // The player reads the file, and so knows its length, once rendering has begun.
        const int totalTicks = fluid_player_get_total_ticks(tune.fluidPlayer());
        if (framesAtLastTick < 0 && fluid_player_get_current_tick(tune.fluidPlayer()) >= totalTicks) {
            framesAtLastTick = frames;
        }
    }
    ASSERT_TRUE(tune.finished()) << "still playing after " << frames / rate << " s";

    // The player's clock follows the tempo map: its last tick comes when the file says.
    ASSERT_GT(framesAtLastTick, 0);
    EXPECT_NEAR(static_cast<double>(framesAtLastTick) / rate, seconds, 0.25);
    // FluidSynth reports the end once the last chord has died away and two more seconds passed.
    const double ended = static_cast<double>(frames) / rate;
    EXPECT_GT(ended, seconds);
    EXPECT_LT(ended, seconds + 8.0);

    const double rms = std::sqrt(sumOfSquares / (2.0 * frames));
    EXPECT_GT(rms, 300.0);   // about -40 dB of full scale: clearly heard
    EXPECT_LT(peak, 32767);  // never driven into the limit
    // As loud as game music is heard, about -18 dB of full scale over the whole tune, with its
    // loudest moment at least 1 dB under full scale.
    const auto dbfs = [](double level) { return 20.0 * std::log10(level / 32768.0); };
    EXPECT_NEAR(dbfs(rms), -18.0, 2.0);
    EXPECT_LE(dbfs(peak), -1.0);
    RecordProperty("rms_dbfs", std::to_string(dbfs(rms)));
    RecordProperty("peak_dbfs", std::to_string(dbfs(peak)));
}

TEST(FluidTune, RewindCutsTheSoundAndStartsTheTuneOver) {
    platform::sdl::FluidTune tune;
    ASSERT_TRUE(tune.load(Tune));
    const int rate = tune.sampleRate();
    ASSERT_GT(rate, 0);
    const auto rms = [](const std::vector<std::int16_t>& samples) {
        double sum = 0.0;
        for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
        return std::sqrt(sum / static_cast<double>(samples.size()));
    };
    ASSERT_TRUE(tune.start());
    std::vector<std::int16_t> tenSeconds(2 * 10 * rate);
    ASSERT_TRUE(tune.render(tenSeconds.data(), 10 * rate));
    const int ticksAfterTenSeconds = fluid_player_get_current_tick(tune.fluidPlayer());
    std::vector<std::int16_t> tenthOfASecond(2 * (rate / 10));
    ASSERT_TRUE(tune.render(tenthOfASecond.data(), rate / 10));
    const double playingLevel = rms(tenthOfASecond);
    ASSERT_GT(playingLevel, 100.0);

    ASSERT_TRUE(tune.rewind());
    EXPECT_FALSE(tune.finished());
    std::vector<std::int16_t> fade(2 * 64);
    ASSERT_TRUE(tune.render(fade.data(), 64));
    EXPECT_EQ(fluid_synth_get_active_voice_count(tune.fluidSynth()), 0) << "notes ring on";
    ASSERT_TRUE(tune.render(tenthOfASecond.data(), rate / 10));
    EXPECT_LT(rms(tenthOfASecond), playingLevel / 20);

    ASSERT_TRUE(tune.start());
    ASSERT_TRUE(tune.render(tenthOfASecond.data(), rate / 10));
    const int ticksAfterRestart = fluid_player_get_current_tick(tune.fluidPlayer());
    EXPECT_LT(ticksAfterRestart, ticksAfterTenSeconds / 50);
    EXPECT_GT(rms(tenthOfASecond), 0.0);
}

}  // namespace
