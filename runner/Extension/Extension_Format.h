// The EXTN chunk's records, shared by the runner's reader and the container
// writer. Every field is a little-endian 32-bit word; string fields hold
// string offsets counted from the container's first byte (0: none).
//
//   chunk:    package count N, N package offsets (0: an empty slot)
//   package:  name, text 1, text 2, file count F, F file offsets (0: a file
//             left at its defaults)
//   file:     file name, finalisation function, initialisation function,
//             kind, function count K, K function offsets (0: skipped)
//   function: name, id, calling-convention code, return type, external
//             name, argument count A, A argument types
#pragma once

#include <cstddef>
#include <cstdint>

namespace IFF_Extension {
constexpr size_t WORD = 4;

constexpr size_t PACKAGE_COUNT = 0;
constexpr size_t PACKAGES = 4;

constexpr size_t PACKAGE_NAME = 0;
constexpr size_t PACKAGE_TEXT1 = 4;
constexpr size_t PACKAGE_TEXT2 = 8;
constexpr size_t PACKAGE_FILE_COUNT = 12;
constexpr size_t PACKAGE_FILES = 16;

constexpr size_t FILE_NAME = 0;
constexpr size_t FILE_FINAL = 4;
constexpr size_t FILE_INIT = 8;
constexpr size_t FILE_KIND = 12;
constexpr size_t FILE_FUNCTION_COUNT = 16;
constexpr size_t FILE_FUNCTIONS = 20;

constexpr size_t FUNCTION_NAME = 0;
constexpr size_t FUNCTION_ID = 4;
constexpr size_t FUNCTION_KIND = 8;
constexpr size_t FUNCTION_RETURN_TYPE = 12;
constexpr size_t FUNCTION_EXTERNAL_NAME = 16;
constexpr size_t FUNCTION_ARG_COUNT = 20;
constexpr size_t FUNCTION_ARG_TYPES = 24;

// File kinds.
constexpr int32_t KIND_LIBRARY = 1;
constexpr int32_t KIND_SCRIPT = 4;
// Argument and return types: text; any other value is a real.
constexpr int32_t TYPE_TEXT = 1;
constexpr int32_t TYPE_REAL = 2;
// The calling-convention code the definition tells apart from the others.
constexpr int32_t CONVENTION_CODE = 12;
}  // namespace IFF_Extension
