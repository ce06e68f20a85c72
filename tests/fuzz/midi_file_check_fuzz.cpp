// Feeds arbitrary bytes to the MIDI file check: it must never read outside them, and the check and
// the playing time must agree on which files are good.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/common/midi_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly the input's size, so any read past it lands outside the allocation.
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string problem;
    const bool good = platform::common::checkStandardMidiFile(bytes.data(), bytes.size(), &problem);
    const double seconds = platform::common::midiDurationSeconds(bytes.data(), bytes.size());
    if (good != (seconds >= 0.0)) std::abort();
    if (!good && problem.empty()) std::abort();
    return 0;
}
