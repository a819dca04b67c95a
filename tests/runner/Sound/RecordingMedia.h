// A media layer that records every command string it is sent and answers
// from a script: a fixed answer per command, or an error for the commands
// told to fail. Installed in place of the real layer while it lives.
#pragma once

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/media/MediaControl.h"

class RecordingMedia final : public IMediaControl {
public:
    RecordingMedia() : m_previous(Media_SetControl(this)) {}
    ~RecordingMedia() override { Media_SetControl(m_previous); }
    RecordingMedia(const RecordingMedia&) = delete;
    RecordingMedia& operator=(const RecordingMedia&) = delete;

    static constexpr uint32_t FAILURE = MEDIA_ERROR_NOT_OPEN;

    uint32_t SendString(const char* command, char* answer, size_t answerSize) override {
        commands.emplace_back(command);
        if (failing.count(command)) return FAILURE;
        auto it = answers.find(command);
        if (answer && answerSize) std::snprintf(answer, answerSize, "%s", it == answers.end() ? "" : it->second.c_str());
        return MEDIA_OK;
    }
    void ErrorText(uint32_t error, char* text, size_t size) override { std::snprintf(text, size, "error %u", error); }

    // The commands sent since the last call, which are then forgotten.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(commands);
        return taken;
    }

    std::vector<std::string> commands;
    std::map<std::string, std::string> answers;
    std::set<std::string> failing;

private:
    IMediaControl* m_previous;
};
