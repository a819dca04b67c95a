// The one packet that describes the game to the debugger: code, scripts
// and the other tables, each in a section under a four-letter tag.
#pragma once

#include <cstdint>
#include <vector>

void Debug_SendGameStructure(std::vector<uint8_t>* packet);
