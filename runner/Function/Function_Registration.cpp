#include "Function/Function_Registration.h"

#include "Function/Function_Math.h"
#include "Runner/Runner_Console.h"

namespace {

// The group names run together on one console line, which "Fini" ends.
void Announce(const char* group) { g_RunnerConsole->Output("%s", group); }

}  // namespace

void InitQVLFunctions(const RegistrationFlags& flags) {
    Announce("HighScore..");
    Announce("Game..");
    InitGameFunctions(flags);
    Announce("Math..");
    InitMathFunctions();
    Announce("Graphic..");
    InitGraphicFunctions();
    Announce("Action..");
    InitActionFunctions();
    Announce("File..");
    InitFileFunctions();
    Announce("Resource..");
    InitResourceFunctions(flags);
    Announce("Interaction..");
    InitInteractionFunctions();
    Announce("3D..");
    Init3DFunctions(flags);
    Announce("Particle..");
    InitParticleFunctions();
    Announce("Misc..");
    InitMiscFunctions(flags);
    Announce("DS..");
    InitDsFunctions();
    Announce("Sound..");
    InitSoundFunctions();
    Announce("Physics..");
    InitPhysicsFunctions();
    Announce("Gamepad..");
    InitGamepadFunctions();
    Announce("Buffers..");
    InitBufferFunctions();
    InitVertexBufferFunctions();
    Announce("Networking..");
    InitNetworkingFunctions();
    Announce("Shaders..");
    InitShaderFunctions();
    InitVertexFormatFunctions();
    InitSteamFunctions();
    InitPushFunctions();
    Announce("Pellux..");
    InitPelluxFunctions();
    InitWin8Functions();
    InitLayerFunctions();
    Announce("Fini\n");
}
