// Play queues (ids from 200000): pieces of binary buffers played one after
// another on one voice. Each played piece is handed back to the game by the
// audio tick with an "Audio Playback" event naming the buffer it came from.
#pragma once

#include <cstdint>

// The queue's id, or -1 after saying why none was made.
int32_t Audio_CreatePlayQueue(int32_t format, int32_t rate, int32_t channels);
// Queues `length` bytes (0: up to the used size) from `offset` of the
// buffer; the queue voice's id, or -1. Queueing does not start playback.
int32_t Audio_QueueSound(int32_t queueId, int32_t bufferId, int32_t offset, int32_t length);
// Hands back every piece still queued (with events marked as a shutdown)
// and frees the queue; 1, or 0 when the id names no queue.
int32_t Audio_FreePlayQueue(int32_t queueId);
