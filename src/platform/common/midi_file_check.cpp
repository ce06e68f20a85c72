/*
 * Checks the structure of a Standard MIDI File held in memory and works out its playing time.
 * parseFile checks the MThd header and then walks the file chunk by chunk, handing each MTrk body
 * to parseTrack. parseTrack walks the track's events and adds its tempo changes and end tick to a
 * Timing shared by all tracks. On the first fault it writes one line through setProblem and the
 * whole parse stops. checkStandardMidiFile keeps only the verdict, while midiDurationSeconds turns
 * the gathered Timing into seconds.
 */
#include "platform/common/midi_file_check.h"

#include <algorithm>
#include <vector>

namespace platform::common {
namespace {

// This tempo, 120 quarter notes a minute, applies until the first tempo event.
constexpr std::uint32_t DefaultMicrosecondsPerQuarter = 500000;

struct TempoChange {
    std::uint64_t tick;
    std::uint32_t microsecondsPerQuarter;
};

// What a successful parse learns about the timing.
struct Timing {
    // Raw header field: with the top bit set it holds an SMPTE rate and ticks a frame, otherwise
    // ticks a quarter note.
    std::uint16_t division = 0;
    std::uint64_t endTick = 0;              // the latest end-of-track of all tracks
    std::vector<TempoChange> tempoChanges;  // in file order: track by track
};

// Big-endian, so the bytes 07 A1 20 give 500000; the caller makes sure all the bytes lie inside
// the data.
std::uint32_t readBig(const std::uint8_t* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | at[i];
    return value;
}

// A null problem pointer makes each report a no-op, which is how midiDurationSeconds parses
// without messages.
void setProblem(std::string* problem, const std::string& what, std::size_t offset) {
    if (problem) *problem = what + " at offset " + std::to_string(offset);
}

// A chunk's four-letter type as written, quoted; bytes that are not printable as \xNN.
std::string chunkType(const std::uint8_t* at) {
    // Quotes and backslashes are escaped along with unprintable bytes so that the quoted type
    // reads unambiguously; a tab byte becomes \x09.
    static const char hex[] = "0123456789ABCDEF";
    std::string type = "\"";
    for (int i = 0; i < 4; ++i) {
        if (at[i] >= 32 && at[i] < 127 && at[i] != '"' && at[i] != '\\')
            type += static_cast<char>(at[i]);
        else
            type += std::string("\\x") + hex[at[i] >> 4] + hex[at[i] & 15];
    }
    return type + "\"";
}

// Reads a variable-length quantity of at most 4 bytes from [pos, end). False when it runs past
// end or into a fifth byte.
bool readQuantity(const std::uint8_t* data, std::size_t& pos, std::size_t end, std::uint32_t& value) {
    // Seven bits come from each byte, and a set high bit means another byte follows, so 0x81 0x00
    // gives 128. pos stays advanced past the bytes read even when the read fails.
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (pos >= end) return false;
        const std::uint8_t byte = data[pos++];
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80)) return true;
    }
    return false;
}

// Parses the events of one track occupying [pos, end). Records tempo changes and the track's
// end tick in timing.
bool parseTrack(const std::uint8_t* data, std::size_t pos, std::size_t end, Timing& timing,
                std::string* problem) {
    std::uint64_t tick = 0;
    std::uint8_t runningStatus = 0;  // 0: none (at the start, after meta and sysex events)
    while (pos < end) {
        const std::size_t eventStart = pos;
        std::uint32_t delta = 0;
        if (!readQuantity(data, pos, end, delta)) {
            setProblem(problem, "bad delta time", eventStart);
            return false;
        }
        // tick is this track's absolute time, restarting at 0 for each track because all tracks
        // are taken to start together.
        tick += delta;
        if (pos >= end) {
            setProblem(problem, "track ends after a delta time", pos);
            return false;
        }
        const std::size_t statusOffset = pos;
        std::uint8_t status = data[pos];
        if (status & 0x80) {
            ++pos;
        } else if (runningStatus) {
            status = runningStatus;  // the byte is the first data byte
        } else {
            setProblem(problem, "data byte without a running status", statusOffset);
            return false;
        }

        if (status == 0xFF) {
            // Meta and sysex events cancel running status, so a bare data byte right after one is
            // reported as a fault.
            runningStatus = 0;
            if (pos >= end) {
                setProblem(problem, "meta event without a type", pos);
                return false;
            }
            const std::uint8_t type = data[pos++];
            std::uint32_t length = 0;
            // readQuantity leaves pos no greater than end, so end - pos cannot wrap around.
            if (!readQuantity(data, pos, end, length) || length > end - pos) {
                setProblem(problem, "meta event longer than its track", statusOffset);
                return false;
            }
            if (type == 0x51) {
                if (length != 3) {
                    setProblem(problem, "tempo event not 3 bytes long", statusOffset);
                    return false;
                }
                // The change is stored at this track's absolute tick, for the sort done in
                // midiDurationSeconds.
                timing.tempoChanges.push_back({tick, readBig(data + pos, 3)});
            }
            pos += length;
            if (type == 0x2F) {
                if (length != 0) {
                    setProblem(problem, "end-of-track event with data", statusOffset);
                    return false;
                }
                // The end-of-track event has to be the last byte of its chunk.
                if (pos != end) {
                    setProblem(problem, "events after the end of track", pos);
                    return false;
                }
                // Only the latest end over all tracks is kept, because that is when playback
                // finishes.
                timing.endTick = std::max(timing.endTick, tick);
                return true;
            }
        } else if (status == 0xF0 || status == 0xF7) {
            runningStatus = 0;
            std::uint32_t length = 0;
            if (!readQuantity(data, pos, end, length) || length > end - pos) {
                setProblem(problem, "sysex event longer than its track", statusOffset);
                return false;
            }
            pos += length;
        } else if (status >= 0xF0) {
            setProblem(problem, "system message not allowed in a file", statusOffset);
            return false;
        } else {
            runningStatus = status;
            const int kind = status & 0xF0;
            // Program change (0xC_) and channel pressure (0xD_) carry one data byte, and every
            // other channel message carries two.
            const std::size_t dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            if (dataBytes > end - pos) {
                setProblem(problem, "channel message cut short", statusOffset);
                return false;
            }
            for (std::size_t i = 0; i < dataBytes; ++i) {
                if (data[pos + i] & 0x80) {
                    setProblem(problem, "channel message data byte of 0x80 or more", pos + i);
                    return false;
                }
            }
            pos += dataBytes;
        }
    }
    // Running out of bytes without meeting 0x2F is a fault.
    setProblem(problem, "track without an end-of-track event", end);
    return false;
}

bool parseFile(const std::uint8_t* data, std::size_t size, Timing& timing, std::string* problem) {
    // 14 bytes is the 8-byte chunk header plus the 6 fixed MThd fields.
    if (!data || size < 14) {
        setProblem(problem, "too short for a MIDI header", 0);
        return false;
    }
    if (data[0] != 'M' || data[1] != 'T' || data[2] != 'h' || data[3] != 'd') {
        setProblem(problem, "no MThd chunk", 0);
        return false;
    }
    const std::uint32_t headerLength = readBig(data + 4, 4);
    if (headerLength < 6) {
        setProblem(problem, "MThd chunk shorter than 6 bytes", 4);
        return false;
    }
    // Since size is at least 14, size - 8 cannot wrap.
    if (headerLength > size - 8) {
        setProblem(problem, "MThd chunk longer than the file", 4);
        return false;
    }
    const std::uint32_t format = readBig(data + 8, 2);
    const std::uint32_t trackCount = readBig(data + 10, 2);
    const std::uint32_t division = readBig(data + 12, 2);
    if (format > 2) {
        setProblem(problem, "unknown format " + std::to_string(format), 8);
        return false;
    }
    if (trackCount == 0 || (format == 0 && trackCount != 1)) {
        setProblem(problem,
                   "format " + std::to_string(format) + " with " + std::to_string(trackCount) + " tracks",
                   10);
        return false;
    }
    if (division & 0x8000) {
        // The high byte holds the frame rate negated in two's complement, so 0xE7 gives 256 - 231
        // = 25.
        const int framesPerSecond = 256 - static_cast<int>(division >> 8);
        const bool knownRate =
            framesPerSecond == 24 || framesPerSecond == 25 || framesPerSecond == 29 || framesPerSecond == 30;
        if (!knownRate || (division & 0xFF) == 0) {
            setProblem(problem, "bad SMPTE division", 12);
            return false;
        }
    } else if (division == 0) {
        setProblem(problem, "zero ticks a quarter note", 12);
        return false;
    }
    timing.division = static_cast<std::uint16_t>(division);

    std::uint32_t tracksFound = 0;
    // Any MThd bytes beyond the first 6 are skipped.
    std::size_t pos = 8 + static_cast<std::size_t>(headerLength);
    while (pos < size) {
        if (size - pos < 8) {
            setProblem(problem, "chunk header cut short (" + std::to_string(size - pos) + " of 8 bytes)",
                       pos);
            return false;
        }
        const std::uint32_t length = readBig(data + pos + 4, 4);
        // The check above guarantees at least 8 bytes remain, so this subtraction cannot wrap.
        if (length > size - pos - 8) {
            setProblem(problem,
                       chunkType(data + pos) + " chunk longer than the file (" + std::to_string(length) +
                           " bytes, " + std::to_string(size - pos - 8) + " left)",
                       pos);
            return false;
        }
        const bool isTrack =
            data[pos] == 'M' && data[pos + 1] == 'T' && data[pos + 2] == 'r' && data[pos + 3] == 'k';
        const std::size_t body = pos + 8;
        if (isTrack) {
            ++tracksFound;
            if (tracksFound > trackCount) {
                setProblem(problem, "more MTrk chunks than the header's " + std::to_string(trackCount), pos);
                return false;
            }
            // parseTrack's message is prefixed with the track number and the offset where its
            // chunk starts.
            if (!parseTrack(data, body, body + length, timing, problem)) {
                if (problem)
                    *problem = "track " + std::to_string(tracksFound) + " (the MTrk chunk at offset " +
                               std::to_string(pos) + "): " + *problem;
                return false;
            }
        }
        // Chunks of other types are skipped whole.
        pos = body + length;
    }
    // Finding fewer tracks than the header promises is also a fault, reported at the file's end.
    if (tracksFound != trackCount) {
        setProblem(
            problem,
            std::to_string(tracksFound) + " MTrk chunks where the header says " + std::to_string(trackCount),
            size);
        return false;
    }
    return true;
}

}  // namespace

bool checkStandardMidiFile(const std::uint8_t* data, std::size_t size, std::string* problem) {
    Timing timing;
    return parseFile(data, size, timing, problem);
}

double midiDurationSeconds(const std::uint8_t* data, std::size_t size) {
    Timing timing;
    if (!parseFile(data, size, timing, nullptr)) return -1.0;

    // SMPTE time ignores tempo: seconds equal ticks divided by frames a second times ticks a
    // frame. Division 0xE728 gives 25 frames of 40 ticks, so 1000 ticks last 1 second.
    if (timing.division & 0x8000) {
        int framesPerSecondCode = 256 - (timing.division >> 8);
        // Code 29 stands for the 29.97 frames a second rate.
        const double framesPerSecond = framesPerSecondCode == 29 ? 29.97 : framesPerSecondCode;
        return static_cast<double>(timing.endTick) / (framesPerSecond * (timing.division & 0xFF));
    }

    // Tracks list their tempo changes separately; merge them in time order, keeping file order
    // for changes on the same tick so the later one wins.
    std::stable_sort(timing.tempoChanges.begin(), timing.tempoChanges.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    const double ticksPerQuarter = timing.division;
    double seconds = 0.0;
    std::uint64_t tick = 0;
    std::uint32_t tempo = DefaultMicrosecondsPerQuarter;
    for (const TempoChange& change : timing.tempoChanges) {
        // Changes at or after the last end tick no longer affect the length.
        if (change.tick >= timing.endTick) break;
        // Each span runs at the tempo in force when it began. With division 480, 960 ticks at
        // 500000 take 960 × 500000 / (480 × 1e6) = 1 second.
        seconds += static_cast<double>(change.tick - tick) * tempo / (ticksPerQuarter * 1e6);
        tick = change.tick;
        tempo = change.microsecondsPerQuarter;
    }
    // The final span runs to endTick at the last tempo, or at the default tempo when there were no
    // changes.
    seconds += static_cast<double>(timing.endTick - tick) * tempo / (ticksPerQuarter * 1e6);
    return seconds;
}

}  // namespace platform::common
