#include "host/media/MediaControl.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/media/Media_Mp3.h"
#include "host/media/Media_Path.h"

namespace {

constexpr size_t MAX_WORDS = 16;
constexpr size_t WORD_SIZE = 1024;
constexpr size_t ALIAS_SIZE = 64;
constexpr size_t MAX_FILES = 16;
constexpr size_t PATH_SIZE = 4096;

// A command cut into words; a word in double quotes keeps its spaces.
struct Words {
    char text[MAX_WORDS][WORD_SIZE];
    size_t count = 0;

    const char* operator[](size_t i) const { return i < count ? text[i] : ""; }
    bool Is(size_t i, const char* word) const { return i < count && strcasecmp(text[i], word) == 0; }
};

bool Split(const char* command, Words* words) {
    const char* p = command;
    while (true) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
        if (!*p) return true;
        if (words->count == MAX_WORDS) return false;
        char* out = words->text[words->count++];
        size_t n = 0;
        bool quoted = *p == '"';
        if (quoted) ++p;
        while (*p && (quoted ? *p != '"' : (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n'))) {
            if (n + 1 == WORD_SIZE) return false;
            out[n++] = *p++;
        }
        out[n] = '\0';
        if (quoted) {
            if (*p != '"') return false;
            ++p;
        }
    }
}

bool ParseNumber(const char* text, int64_t* out) {
    if (!*text) return false;
    char* end = nullptr;
    long long value = std::strtoll(text, &end, 10);
    if (*end) return false;
    *out = value;
    return true;
}

struct OpenFile {
    char alias[ALIAS_SIZE];
    CMediaMp3* player;
};

class RealMediaControl final : public IMediaControl {
public:
    uint32_t SendString(const char* command, char* answer, size_t answerSize) override {
        if (answer && answerSize) answer[0] = '\0';
        Words words;
        if (!command || !Split(command, &words)) return MEDIA_ERROR_BAD_ARGUMENT;
        if (words.count == 0) return MEDIA_ERROR_UNKNOWN_COMMAND;
        // This machine has no CD drive.
        if (words.Is(1, "cdaudio")) return Known(words[0]) ? MEDIA_ERROR_NO_DEVICE : MEDIA_ERROR_UNKNOWN_COMMAND;
        if (words.Is(0, "open")) return OpenCommand(words);
        if (words.Is(0, "close") && words.Is(1, "all") && words.count == 2) {
            CloseAll();
            return MEDIA_OK;
        }
        if (!Known(words[0])) return MEDIA_ERROR_UNKNOWN_COMMAND;
        if (words.count < 2) return MEDIA_ERROR_BAD_ARGUMENT;
        OpenFile* file = Find(words[1]);
        if (!file) return MEDIA_ERROR_NOT_OPEN;
        return FileCommand(words, file, answer, answerSize);
    }

    void ErrorText(uint32_t error, char* text, size_t size) override {
        static const char* const TEXTS[] = {
            "The command succeeded.",
            "The command is not recognized.",
            "The device is not present on this machine.",
            "No open file has that alias.",
            "The alias is already in use.",
            "The command has an argument that is missing or not understood.",
            "The file does not exist.",
            "The file lies outside the game folder.",
            "The file is not an MP3 file that can be played.",
            "There is no audio device to play into.",
            "Too many files are open.",
        };
        const char* message = error < sizeof TEXTS / sizeof TEXTS[0] ? TEXTS[error] : "Unknown media error.";
        if (size) std::snprintf(text, size, "%s", message);
    }

    void Update() override {
        for (OpenFile& file : m_files)
            if (file.player) file.player->Update();
    }

    void CloseAll() {
        for (OpenFile& file : m_files) Close(&file);
    }

private:
    static bool Known(const char* verb) {
        static const char* const VERBS[] = {"open", "close", "play", "pause", "resume", "stop",
                                            "seek", "set", "setaudio", "status"};
        for (const char* v : VERBS)
            if (strcasecmp(verb, v) == 0) return true;
        return false;
    }

    OpenFile* Find(const char* alias) {
        for (OpenFile& file : m_files)
            if (file.player && strcasecmp(file.alias, alias) == 0) return &file;
        return nullptr;
    }

    // A file that played to its end is never closed by its opener: once
    // every slot is taken, such a file gives its slot up.
    OpenFile* FreeSlot() {
        for (OpenFile& file : m_files)
            if (!file.player) return &file;
        for (OpenFile& file : m_files)
            if (std::strcmp(file.player->Mode(), "stopped") == 0) {
                Close(&file);
                return &file;
            }
        return nullptr;
    }

    static void Close(OpenFile* file) {
        delete file->player;
        file->player = nullptr;
        file->alias[0] = '\0';
    }

    // open <file> [type <kind>] [alias <name>] [wait]
    uint32_t OpenCommand(const Words& words) {
        if (words.count < 2) return MEDIA_ERROR_BAD_ARGUMENT;
        const char* alias = words[1];
        for (size_t i = 2; i < words.count; ++i) {
            if (words.Is(i, "wait")) continue;
            if (words.Is(i, "type") && i + 1 < words.count) {
                if (strcasecmp(words[i + 1], "mpegvideo") != 0) return MEDIA_ERROR_BAD_FILE;
                ++i;
            } else if (words.Is(i, "alias") && i + 1 < words.count) {
                alias = words[++i];
            } else {
                return MEDIA_ERROR_BAD_ARGUMENT;
            }
        }
        if (std::strlen(alias) >= ALIAS_SIZE) return MEDIA_ERROR_BAD_ARGUMENT;
        if (Find(alias)) return MEDIA_ERROR_ALIAS_IN_USE;
        OpenFile* slot = FreeSlot();
        if (!slot) return MEDIA_ERROR_TOO_MANY_FILES;
        char path[PATH_SIZE];
        if (!Media_ResolvePath(words[1], path, sizeof path)) return MEDIA_ERROR_PATH_REFUSED;
        uint32_t error = MEDIA_OK;
        slot->player = CMediaMp3::Open(path, &error);
        if (!slot->player) return error;
        std::snprintf(slot->alias, sizeof slot->alias, "%s", alias);
        return MEDIA_OK;
    }

    static uint32_t Answer(const char* text, char* answer, size_t answerSize) {
        if (answer && answerSize) std::snprintf(answer, answerSize, "%s", text);
        return MEDIA_OK;
    }

    // Words after the alias, "wait" and "notify" aside.
    static size_t Rest(const Words& words, const char* (&rest)[MAX_WORDS]) {
        size_t n = 0;
        for (size_t i = 2; i < words.count; ++i)
            if (!words.Is(i, "wait") && !words.Is(i, "notify")) rest[n++] = words[i];
        return n;
    }

    static bool Is(const char* word, const char* expected) { return strcasecmp(word, expected) == 0; }

    uint32_t FileCommand(const Words& words, OpenFile* file, char* answer, size_t answerSize) {
        CMediaMp3* player = file->player;
        const char* rest[MAX_WORDS];
        size_t n = Rest(words, rest);
        const char* verb = words[0];
        if (Is(verb, "close")) {
            if (n) return MEDIA_ERROR_BAD_ARGUMENT;
            Close(file);
            return MEDIA_OK;
        }
        if (Is(verb, "play")) {
            if (n > 1 || (n == 1 && !Is(rest[0], "repeat"))) return MEDIA_ERROR_BAD_ARGUMENT;
            player->Play(n == 1);
            return MEDIA_OK;
        }
        if (Is(verb, "pause") || Is(verb, "resume") || Is(verb, "stop")) {
            if (n) return MEDIA_ERROR_BAD_ARGUMENT;
            if (Is(verb, "pause")) player->Pause();
            else if (Is(verb, "resume")) player->Resume();
            else player->Stop();
            return MEDIA_OK;
        }
        if (Is(verb, "seek")) {
            int64_t position = 0;
            if (n != 2 || !Is(rest[0], "to")) return MEDIA_ERROR_BAD_ARGUMENT;
            if (Is(rest[1], "start")) position = 0;
            else if (Is(rest[1], "end")) position = player->LengthMilliseconds();
            else if (!ParseNumber(rest[1], &position)) return MEDIA_ERROR_BAD_ARGUMENT;
            player->Seek(position);
            return MEDIA_OK;
        }
        if (Is(verb, "set")) {
            // Times are always milliseconds, and seeking is always exact.
            if (n == 3 && Is(rest[0], "time") && Is(rest[1], "format") &&
                (Is(rest[2], "milliseconds") || Is(rest[2], "ms")))
                return MEDIA_OK;
            if (n == 3 && Is(rest[0], "seek") && Is(rest[1], "exactly") && (Is(rest[2], "on") || Is(rest[2], "off")))
                return MEDIA_OK;
            return MEDIA_ERROR_BAD_ARGUMENT;
        }
        if (Is(verb, "setaudio")) {
            int64_t volume = 0;
            if (n != 3 || !Is(rest[0], "volume") || !Is(rest[1], "to") || !ParseNumber(rest[2], &volume))
                return MEDIA_ERROR_BAD_ARGUMENT;
            player->SetVolume(int32_t(volume < 0 ? 0 : volume > 1000 ? 1000 : volume));
            return MEDIA_OK;
        }
        if (Is(verb, "status") && n == 1) {
            if (Is(rest[0], "mode")) return Answer(player->Mode(), answer, answerSize);
            if (Is(rest[0], "length")) {
                char text[32];
                std::snprintf(text, sizeof text, "%lld", static_cast<long long>(player->LengthMilliseconds()));
                return Answer(text, answer, answerSize);
            }
        }
        return MEDIA_ERROR_BAD_ARGUMENT;
    }

    OpenFile m_files[MAX_FILES] = {};
};

RealMediaControl& Real() {
    static RealMediaControl control;
    return control;
}

IMediaControl* g_control = nullptr;

}  // namespace

IMediaControl* Media_Control() { return g_control ? g_control : &Real(); }

IMediaControl* Media_SetControl(IMediaControl* control) {
    IMediaControl* previous = Media_Control();
    g_control = control;
    return previous;
}

void Media_Shutdown() { Real().CloseAll(); }
