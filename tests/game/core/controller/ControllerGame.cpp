#include "game/core/controller/ControllerGame.h"

namespace controllertest {

std::vector<FakeCall>& FakeCalls() {
    static std::vector<FakeCall> calls;
    return calls;
}

}  // namespace controllertest
