// The built-ins that read the command line and the restart loop's state:
// parameter_count, parameter_string, pxk_player_restarted and
// pxk_player_launch_args.
#pragma once

// Puts the routines in place of the names' entries in the built-in table
// (registered by the header pass).
void CommandLine_RegisterBuiltins();
