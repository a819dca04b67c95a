// Finds C++ expressions of the game's code that make two built-in or script
// calls (bi::name(...), scr::name(...)). C++ leaves the order of operands and
// arguments open, while the game's random draws, instance creations and
// script side effects must happen in one fixed order; so every such call
// gets a statement of its own. A full expression ends at ";", at a brace
// outside parentheses, at the head of if/while/for/switch (and the layer's
// WITH and REPEAT), and at else and do. Comments, string and character literals and preprocessor
// lines are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gamelint {

struct Finding {
    int line;             // of the second call
    std::string message;  // names the calls of the expression
};

std::vector<Finding> FindCallOrderFaults(std::string_view source);

}  // namespace gamelint
