/*
 * Finds the tune in the folder being checked, reads it whole, and hands the bytes to the shared
 * Standard MIDI File checker, reporting at most one problem.
 */
#include "check_tune.h"

#include <vector>

#include "data_file.h"
#include "data_files.h"
#include "platform/common/midi_file_check.h"

int checkTune(const std::string& dir, std::ostream& out) {
    const std::string path = dataPath(dir, datafiles::Tune);
    std::vector<unsigned char> bytes;
    // A missing or unreadable file counts as one problem, and readDataFile has already written its
    // line.
    if (!readDataFile(path, bytes, out, datafiles::Tune)) return 1;
    std::string problem;
    if (!platform::common::checkStandardMidiFile(bytes.data(), bytes.size(), &problem)) {
        out << path << ": not a standard MIDI file: " << problem
            << ": the game plays a whole Standard MIDI File; export the tune again as one (type 0 or 1)\n";
        return 1;
    }
    return 0;
}
