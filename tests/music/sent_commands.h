// The sequencer commands the headless recorder saw, in a form tests compare and print: command,
// device, whether it succeeded, whether a notice window came with it.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/headless_control.h"

struct Sent {
    std::string command;
    unsigned deviceId;
    bool succeeded;
    bool hadNoticeWindow;
    bool operator==(const Sent& o) const {
        return command == o.command && deviceId == o.deviceId && succeeded == o.succeeded &&
               hadNoticeWindow == o.hadNoticeWindow;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Sent& s) {
    return out << s.command << " " << s.deviceId << (s.succeeded ? " ok" : " FAILED")
               << (s.hadNoticeWindow ? " +notice" : "");
}

// Every command from the first-th on.
inline std::vector<Sent> sentSince(std::size_t first) {
    std::vector<Sent> result;
    const auto& commands = headless::sequencerCommands();
    for (std::size_t i = first; i < commands.size(); ++i)
        result.push_back({commands[i].command, commands[i].deviceId, commands[i].result == 0,
                          commands[i].hadNoticeWindow});
    return result;
}
