// CD audio through media-control commands, and the raw command built-in.
// Every operation sends its commands to the media layer and reads numbers
// from the answers; errors are not reported, so a failed query reads as 0,
// false or the answer of an earlier query.
#pragma once

#include <cstdint>

void CD_Init();
bool CD_Present();
int32_t CD_GetTrackCount();
bool CD_Playing();
bool CD_Paused();
int32_t CD_GetTrack();
int32_t CD_GetLength();
int32_t CD_GetTrackLength(int32_t track);
int32_t CD_GetPosition();
int32_t CD_GetTrackPosition();
void CD_Play(int32_t first, int32_t last);
void CD_Stop();
void CD_Pause();
void CD_Resume();
void CD_SetPosition(int32_t milliseconds);
void CD_SetTrackPosition(int32_t milliseconds);
void CD_OpenDoor();
void CD_CloseDoor();

// Size of the answer MCI_Command offers (one byte short of its buffer).
constexpr int MCI_ANSWER_SIZE = 256;
// Sends `command` unchanged; the answer (empty when there is none) goes to
// `answer`, MCI_ANSWER_SIZE bytes.
void MCI_Command(const char* command, char* answer);
