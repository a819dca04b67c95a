// The time-line pass of the game step.
#pragma once

class CRoom;

// Whether some instance of the room's active list has its time line running
// (the step runs the pass only then).
bool TimeLine_AnyRunning(const CRoom* room);

// For every instance of the current room's active list whose time line runs
// (not marked, deactivated or made during the pass), runs the moments its
// position passes at its speed, then moves the position on: forwards, the
// moments from the position up to before position + speed; backwards, from
// the position down to after position + speed; at speed 0, those between the
// previous position and the position. A looping time line wraps to 0 past its
// last moment (forwards) or to its last moment's time below 0 (backwards).
void HandleTimeLines();
