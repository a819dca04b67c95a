// Where the build put the programs, libraries and files that tests run or
// read. The build writes their definitions into one small source of its own,
// so these absolute paths appear in no other compile command: the compiler
// cache then serves every checkout on the machine alike.
#pragma once

extern const char kKt4vBinary[];
extern const char kTestExtensionLibrary[];
// A library that registers for the data-structure callbacks.
extern const char kTestCallbackLibrary[];
// A stand-in for the Steam client library, and one that lacks a name.
extern const char kFakeSteamFolder[];
extern const char kFakeSteamMissingFolder[];
// The game's merged asset manifest, the generator that writes it, and the
// interpreter that runs the generator.
extern const char kGameLinkManifest[];
extern const char kGameLinkGenerator[];
extern const char kPython[];
// A program that ends through the leak check with a module's TLS block
// placed where a test asks, and the module it loads.
extern const char kTlsExitProbe[];
extern const char kTlsProbeModule[];
// The project's README, whose option list a test runs.
extern const char kReadme[];
// The leak checker's options: its suppressions file.
extern const char kLsanDefaultOptions[];
