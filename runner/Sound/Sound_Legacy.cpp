#include "Sound/Sound_Legacy.h"

#include <cstdio>
#include <cstring>

#include "Code/Value.h"
#include "Platform/MemoryManager.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadReader.h"
#include "Sound/Sound_Hardware.h"

namespace {

constexpr const char* TAG = "Files/Sound/Sound_Main";
constexpr size_t SOND_PRELOAD = IFF_Sound::GROUP;  // the legacy entry keeps preload where groups go
constexpr size_t SOND_PAN = IFF_Sound::PITCH;
constexpr const char* UNDEFINED_NAME = "<undefined>";

CSound** g_sounds = nullptr;
char** g_names = nullptr;
int32_t g_count = 0;

char* Duplicate(const char* text) { return text ? String_Duplicate(text) : nullptr; }

void Grow(int32_t count) {
    MemoryManager_ReallocPtr(g_sounds, sizeof(CSound*) * size_t(count), TAG, __LINE__);
    MemoryManager_ReallocPtr(g_names, sizeof(char*) * size_t(count), TAG, __LINE__);
    for (int32_t i = g_count; i < count; ++i) {
        g_sounds[i] = nullptr;
        g_names[i] = nullptr;
    }
    g_count = count;
}

void FreeAt(int32_t index) {
    delete g_sounds[index];
    g_sounds[index] = nullptr;
    MemoryManager_Free(g_names[index]);
    g_names[index] = nullptr;
}

// The whole file, or null.
uint8_t* ReadFile(const char* path, size_t* size) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return nullptr;
    uint8_t* data = nullptr;
    long length = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) length = std::ftell(f);
    if (length >= 0 && std::fseek(f, 0, SEEK_SET) == 0) {
        data = static_cast<uint8_t*>(MM_ALLOC(size_t(length) + 1, TAG));
        if (std::fread(data, 1, size_t(length), f) != size_t(length)) {
            MemoryManager_Free(data);
            data = nullptr;
        }
    }
    std::fclose(f);
    *size = data ? size_t(length) : 0;
    return data;
}

const char* FileNamePart(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    return name;
}

}  // namespace

CSound::~CSound() { Reset(); }

void CSound::Reset() {
    MemoryManager_Free(extension);
    MemoryManager_Free(fileName);
    MemoryManager_Free(stream);
    extension = nullptr;
    fileName = nullptr;
    stream = nullptr;
    streamSize = 0;
    kind = -1;
    volume = 1.0;
    pan = 0.0;
    effects = 0;
    preload = true;
    hardwareId = -1;
}

bool CSound::LoadFromSOND(const IFF_Reader& form, uint32_t offset) {
    Reset();
    uint32_t typeOffset = 0;
    uint32_t fileOffset = 0;
    int32_t preloadWord = 0;
    float volume32 = 1.0f;
    float pan32 = 0.0f;
    const char* type = nullptr;
    const char* file = nullptr;
    form.I32(offset + IFF_Sound::KIND, &kind);
    form.U32(offset + IFF_Sound::TYPE, &typeOffset);
    form.U32(offset + IFF_Sound::FILE_NAME, &fileOffset);
    form.I32(offset + IFF_Sound::EFFECTS, &effects);
    form.F32(offset + IFF_Sound::VOLUME, &volume32);
    form.F32(offset + SOND_PAN, &pan32);
    form.I32(offset + SOND_PRELOAD, &preloadWord);
    form.I32(offset + IFF_Sound::AUDIO_INDEX, &audioIndex);
    if (!form.String(typeOffset, &type) || !form.String(fileOffset, &file)) return false;
    extension = Duplicate(type);
    fileName = Duplicate(file);
    volume = volume32;
    pan = pan32;
    preload = preloadWord != 0;
    return true;
}

bool CSound::LoadFromFile(const char* path, int32_t newKind, bool newPreload) {
    Reset();
    size_t size = 0;
    uint8_t* data = path ? ReadFile(path, &size) : nullptr;
    if (!data) return false;
    const char* name = FileNamePart(path);
    const char* dot = std::strrchr(name, '.');
    extension = Duplicate(dot ? dot : "");
    fileName = Duplicate(name);
    stream = data;
    streamSize = size;
    kind = newKind;
    preload = newPreload;
    if (preload) Load();
    return true;
}

void CSound::Load() {
    if (kind != SOUND_KIND_NORMAL && extension && std::strncmp(extension, ".mp3", 4) == 0) {
        // Played only by the music player: the slot holds no AL data.
        hardwareId = SoundHW_AllocSlot(kind);
        return;
    }
    if (kind >= 0 && kind != SOUND_KIND_MULTIMEDIA) {
        if (!stream && !audioData) return;
        hardwareId = audioData ? SoundHW_LoadFromMemory(audioData, audioSize, kind)
                               : SoundHW_LoadFromStream(stream, streamSize, kind);
    } else if (kind == SOUND_KIND_MULTIMEDIA) {
        hardwareId = SoundHW_AllocSlot(SOUND_KIND_MUSIC);
    }
    if (hardwareId >= 0) SoundHW_SetVolume(hardwareId, float(volume), 0);
}

int32_t CSound::GetHardwareId() {
    if (hardwareId < 0) Load();
    return hardwareId;
}

void CSound::Prepare() {
    if (preload) Load();
}

bool Sound_Init(const uint8_t* data, size_t size, const uint8_t* container, size_t containerSize) {
    g_RunnerConsole->Output("Sound_Init()\n");
    IFF_Reader chunk(data, size);
    IFF_Reader form(container, containerSize);
    uint32_t count = 0;
    if (!chunk.Count(IFF_List::COUNT, 4, &count)) return IFF_Fail(IFF_TAG_SOND, "its entry list runs past its end");
    Sound_Free();
    Grow(int32_t(count));
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = 0;
        chunk.U32(IFF_List::OFFSETS + size_t(i) * 4, &offset);
        if (offset == 0) continue;
        if (!form.Record(offset, IFF_Sound::ENTRY_SIZE))
            return IFF_Fail(IFF_TAG_SOND, "entry %u lies outside the game data", i);
        uint32_t nameOffset = 0;
        const char* name = nullptr;
        form.U32(offset + IFF_Sound::NAME, &nameOffset);
        if (!form.String(nameOffset, &name)) return IFF_Fail(IFF_TAG_SOND, "the name of entry %u is not a string", i);
        CSound* sound = new CSound;
        g_sounds[i] = sound;
        g_names[i] = String_Duplicate(name ? name : "");
        if (!sound->LoadFromSOND(form, offset))
            return IFF_Fail(IFF_TAG_SOND, "a file name of entry %u is not a string", i);
    }
    return true;
}

bool Wave_Init(const uint8_t* data, size_t size, const uint8_t* container, size_t containerSize) {
    g_RunnerConsole->Output("Wave_Init()\n");
    IFF_Reader chunk(data, size);
    IFF_Reader form(container, containerSize);
    uint32_t count = 0;
    if (!chunk.Count(IFF_List::COUNT, 4, &count)) count = 0;
    for (int32_t i = 0; i < g_count; ++i) {
        CSound* sound = g_sounds[i];
        if (!sound) continue;
        sound->audioData = nullptr;
        sound->audioSize = 0;
        if (sound->audioIndex < 0 || uint32_t(sound->audioIndex) >= count) continue;
        uint32_t offset = 0;
        chunk.U32(IFF_List::OFFSETS + size_t(sound->audioIndex) * 4, &offset);
        if (offset == 0) continue;
        uint32_t length = 0;
        if (!form.U32(offset + IFF_Audio::ENTRY_SIZE_WORD, &length) ||
            !form.Fits(size_t(offset) + IFF_Audio::ENTRY_IMAGE, length)) {
            g_RunnerConsole->Output("Sound %s: audio entry %d lies outside its data\n", g_names[i],
                                    sound->audioIndex);
            continue;
        }
        sound->audioData = form.Data() + offset + IFF_Audio::ENTRY_IMAGE;
        sound->audioSize = length;
    }
    return true;
}

bool Sound_Prepare() {
    for (int32_t i = 0; i < g_count; ++i)
        if (g_sounds[i]) g_sounds[i]->Prepare();
    return true;
}

int32_t Sound_Count() { return g_count; }

bool Sound_Exists(int32_t index) { return index >= 0 && index < g_count && g_sounds[index]; }

CSound* Sound_Get(int32_t index) { return Sound_Exists(index) ? g_sounds[index] : nullptr; }

const char* Sound_GetName(int32_t index) {
    return index >= 0 && index < g_count && g_names[index] ? g_names[index] : UNDEFINED_NAME;
}

int32_t Sound_Find(const char* name) {
    if (!name) return -1;
    for (int32_t i = 0; i < g_count; ++i)
        if (g_sounds[i] && g_names[i] && std::strcmp(g_names[i], name) == 0) return i;
    return -1;
}

int32_t Sound_Add(const char* path, int32_t kind, bool preload) {
    int32_t index = g_count;
    Grow(g_count + 1);
    g_names[index] = Duplicate(path ? path : "");
    g_sounds[index] = new CSound;
    return g_sounds[index]->LoadFromFile(path, kind, preload) ? index : -1;
}

bool Sound_Replace(int32_t index, const char* path, int32_t kind, bool preload) {
    if (index < 0 || index >= g_count) return false;
    delete g_sounds[index];
    g_sounds[index] = new CSound;
    return g_sounds[index]->LoadFromFile(path, kind, preload);
}

bool Sound_Delete(int32_t index) {
    if (!Sound_Exists(index)) return false;
    FreeAt(index);
    return true;
}

void Sound_Clear() { Sound_Free(); }

void Sound_Free() {
    for (int32_t i = 0; i < g_count; ++i) FreeAt(i);
    MemoryManager_Free(g_sounds);
    MemoryManager_Free(g_names);
    g_sounds = nullptr;
    g_names = nullptr;
    g_count = 0;
}

void Sound_Play(CSound* sound, bool loop) {
    int32_t id = sound->GetHardwareId();
    SoundHW_Play(sound->fileName, id, loop);
    SoundHW_SetVolume(id, float(sound->volume), 1);
}
