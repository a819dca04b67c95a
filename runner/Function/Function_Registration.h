// Registration of every built-in family at start-up, and the registrars of
// the families. The registration order fixes every built-in's id.
#pragma once

#include "Function/Function_Registry_Table.h"

// The camera and view built-ins; the subsystem start-up registers them
// before the groups of InitQVLFunctions.
void InitCameraFunctions();

// Registers every group, announcing each on the runner console, in the
// order the compiled game's ids depend on. Run once by the header pass,
// which knows the data format and the Steam flag by then.
void InitQVLFunctions(const RegistrationFlags& flags);

// The group registrars, in registration order.
void InitGameFunctions(const RegistrationFlags& flags);
void InitGraphicFunctions();
void InitActionFunctions();
void InitFileFunctions();
void InitResourceFunctions(const RegistrationFlags& flags);
void InitInteractionFunctions();
void Init3DFunctions(const RegistrationFlags& flags);
void InitParticleFunctions();
void InitMiscFunctions(const RegistrationFlags& flags);
void InitDsFunctions();
void InitSoundFunctions();
void InitPhysicsFunctions();
void InitGamepadFunctions();
void InitBufferFunctions();
void InitVertexBufferFunctions();
void InitNetworkingFunctions();
void InitShaderFunctions();
void InitVertexFormatFunctions();
void InitSteamFunctions();
void InitPushFunctions();
// The service group; it ends with InitJSHookFunctions.
void InitPelluxFunctions();
void InitJSHookFunctions();
void InitWin8Functions();
void InitLayerFunctions();
