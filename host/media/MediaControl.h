// The media-control command layer: plain command strings in, a text answer
// and an error code out. The runner's CD and MP3 routines speak only this
// interface; a test installs a recording fake in place of the real layer.
//
// The real layer parses every command itself (nothing is ever handed to a
// shell), plays MP3 files of the game folder through OpenAL and answers
// every "cdaudio" command as a machine without a CD drive does.
#pragma once

#include <cstddef>
#include <cstdint>

// Error codes of the layer; 0 is success.
enum MediaError : uint32_t {
    MEDIA_OK = 0,
    MEDIA_ERROR_UNKNOWN_COMMAND = 1,
    MEDIA_ERROR_NO_DEVICE,        // the device (cdaudio) is not present
    MEDIA_ERROR_NOT_OPEN,         // no open file has that alias
    MEDIA_ERROR_ALIAS_IN_USE,
    MEDIA_ERROR_BAD_ARGUMENT,
    MEDIA_ERROR_FILE_NOT_FOUND,
    MEDIA_ERROR_PATH_REFUSED,     // the file lies outside the game folder
    MEDIA_ERROR_BAD_FILE,         // not a file the decoder can read
    MEDIA_ERROR_NO_AUDIO,         // no audio context to play into
    MEDIA_ERROR_TOO_MANY_FILES,
};

class IMediaControl {
public:
    virtual ~IMediaControl() = default;
    // Runs one command. The answer (at most answerSize - 1 bytes and a 0) is
    // empty when the command answers nothing or fails.
    virtual uint32_t SendString(const char* command, char* answer, size_t answerSize) = 0;
    // The text of an error code.
    virtual void ErrorText(uint32_t error, char* text, size_t size) = 0;
    // Once per frame: keeps playing files fed.
    virtual void Update() {}
};

// The layer in use: the real one unless a test installed another.
IMediaControl* Media_Control();
// Installs `control` (null restores the real layer); gives the previous one.
IMediaControl* Media_SetControl(IMediaControl* control);
// Closes every file of the real layer; it must run while the audio context
// that the files play into still exists.
void Media_Shutdown();
