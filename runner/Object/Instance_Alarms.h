// The alarm pass of the game step.
#pragma once

// For alarms 0 to 11, over the instances of the objects that have that
// Alarm event (pass skips applied, one pass stamp for all twelve): an alarm at
// 0 or more counts down by 1, and one that reaches 0 runs its Alarm event.
void HandleAlarms();
