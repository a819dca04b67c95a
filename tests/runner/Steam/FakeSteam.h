// The control surface of the stand-in client library the Steam tests load:
// what it answers, what it was asked, and a way to deliver callbacks and
// call results on the next pump.
#pragma once

#include <cstdint>

#include "host/steam/SteamApi.h"

struct FakeSteamState {
    // Answers.
    bool initSafeResult = true;
    int interfacesSupplied = 8;  // the client supplies this many, in asking order
    bool loggedOn = true;
    uint64_t steamId = 0x0110000100ABCDEFull;
    AppId_t appId = 480;
    bool nameRequestPending = false;  // RequestUserInformation's answer
    const char* friendName = "Ann \"A\" B";
    const char* personaName = "Player";
    bool storeStatsResult = true;
    bool setResult = true;
    int32_t statInt = 0;
    float statFloat = 0;
    // What was asked.
    int runCallbacksCalls = 0;
    int storeStatsCalls = 0;
    int shutdownCalls = 0;
    int requestCurrentStatsCalls = 0;
    int registeredCallbacks = 0;    // live broadcast registrations
    int registeredCallResults = 0;  // live call-result registrations
    int overlayOpened = 0;
    int lastWriteSize = -1;
    int syncPlatformsCalls = 0;
    int shareCalls = 0;
    SteamAPICall_t lastCall = 0;  // the last call handle handed out
    bool giveZeroCalls = false;   // asynchronous calls give no handle
    int publishCalls = 0;
    char lastPublishPreview[64] = {};
    uint32_t subscribedCount = 0;  // items 100, 101, ...
    uint32_t itemState = 0;
    char installFolder[256] = {};  // empty: not installed
    char lastDownloadLocation[2048] = {};
    int downloadCalls = 0;
    int findCalls = 0;
    int findOrCreateCalls = 0;
    int uploads = 0;
    int uploadScores[8] = {};
    int uploadMethods[8] = {};
    int uploadDetailCounts[8] = {};
    int32_t uploadFirstWord[8] = {};
    int detailWords = 0;
    int releasedQueries = 0;
    uint32_t unreadableResult = 99;  // the query result index that cannot be read  // detail words of every downloaded entry
    char lastOverlayPage[64] = {};
};

extern "C" {
// The library's state; reset it between tests with fake_steam_reset.
FakeSteamState* fake_steam_state();
void fake_steam_reset();
// Queues a broadcast callback record for the next pump.
void fake_steam_post(int callbackId, const void* record, int size);
// Queues the result of an asynchronous call for the next pump.
void fake_steam_complete(SteamAPICall_t call, const void* record, int size, bool ioFailure);
}
