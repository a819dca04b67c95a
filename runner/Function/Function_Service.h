// The service module: its start-up and step, the achievement cache that
// keeps unsent achievements and scores across runs, and the achievement and
// cloud built-ins.
#pragma once

#include <cstdint>

#include "Code/Value.h"

class CInstance;

// Achievement kinds in the cache.
constexpr int32_t ACHIEVEMENT_KIND_ACHIEVEMENT = 1;
constexpr int32_t ACHIEVEMENT_KIND_SCORE = 2;
// Entries are refused once the cache holds more than this many.
constexpr int32_t ACHIEVEMENT_CACHE_LIMIT = 2048;

// Start-up, before the module's names are registered: loads the cache and
// asks the platform whether the service is there.
void Pellux_Init();
// Once per game step.
void Pellux_Update();
// Shutdown: writes the cache.
void AchievementCache_Flush();

void AchievementCache_Load();
void AchievementCache_Add(int32_t kind, const char* name, float value);
void AchievementCache_Save();
int32_t AchievementCache_Count();
// Empties the cache in memory only (a new run starts from the file).
void AchievementCache_Clear();

#define SERVICE_BUILTIN(name) void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)
SERVICE_BUILTIN(F_AchievementAvailable);
SERVICE_BUILTIN(F_AchievementPost);
SERVICE_BUILTIN(F_AchievementIncrement);
SERVICE_BUILTIN(F_AchievementPostScore);
SERVICE_BUILTIN(F_AchievementEvent);
SERVICE_BUILTIN(F_AchievementNothing);
SERVICE_BUILTIN(F_AchievementZero);
SERVICE_BUILTIN(F_CloudFileSave);
SERVICE_BUILTIN(F_CloudStringSave);
SERVICE_BUILTIN(F_CloudSynchronise);
#undef SERVICE_BUILTIN
