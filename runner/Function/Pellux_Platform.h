// The platform operations of the service module that the runner's own
// parts use directly.
#pragma once

// Stores in *text the machine identifier as a new memory-manager text the
// caller frees: the system's machine id, or "NOT SUPPORTED" when it cannot
// be read.
void GetMachineGUID(char** text);
