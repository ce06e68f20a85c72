// The MIDI sequencer on Windows: the Media Control Interface's sequencer device.
#include <windows.h>
#include <mmsystem.h>

#include "platform/platform.h"

namespace platform {

// Opens the file on the MCI sequencer device and returns the MCI error code (0 on success);
// deviceId is written only when the open succeeds and is left unchanged otherwise.
unsigned sequencerOpen(const char* midiPath, unsigned& deviceId) {
    MCI_OPEN_PARMSA open{};
    open.lpstrDeviceType = "sequencer";
    open.lpstrElementName = midiPath;
    MCIERROR result =
        mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open));
    if (result == 0) deviceId = open.wDeviceID;
    return static_cast<unsigned>(result);
}

unsigned sequencerSeekToStart(unsigned deviceId) {
    MCI_SEEK_PARMS seek{};
    return static_cast<unsigned>(
        mciSendCommandA(deviceId, MCI_SEEK, MCI_SEEK_TO_START, reinterpret_cast<DWORD_PTR>(&seek)));
}

// With MCI_NOTIFY the call returns at once, and MCI posts MM_MCINOTIFY to noticeWindow when
// playback ends; the window procedure sees that as MessageType::SequencerNotice.
unsigned sequencerPlay(unsigned deviceId, WindowHandle noticeWindow) {
    MCI_PLAY_PARMS play{};
    play.dwCallback = reinterpret_cast<DWORD_PTR>(noticeWindow);
    return static_cast<unsigned>(
        mciSendCommandA(deviceId, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)));
}

// MCI_WAIT makes stop, and close below, return only once the device has finished the command.
unsigned sequencerStop(unsigned deviceId) {
    MCI_GENERIC_PARMS stop{};
    return static_cast<unsigned>(
        mciSendCommandA(deviceId, MCI_STOP, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&stop)));
}

unsigned sequencerClose(unsigned deviceId) {
    MCI_GENERIC_PARMS close{};
    return static_cast<unsigned>(
        mciSendCommandA(deviceId, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&close)));
}

}  // namespace platform
