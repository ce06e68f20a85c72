#include "check_tune.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/common/midi_file_check.h"

int checkTune(const std::string& dir, std::ostream& out) {
    const std::string path = dir + "/midi/Vardel1Prelude.mid";
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        out << path << ": missing or unreadable\n";
        return 1;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    if (file.bad()) {
        out << path << ": read error\n";
        return 1;
    }
    std::string problem;
    if (!platform::common::checkStandardMidiFile(bytes.data(), bytes.size(), &problem)) {
        out << path << ": not a standard MIDI file: " << problem << "\n";
        return 1;
    }
    return 0;
}
