// EXTN: extension packages with their files and functions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ContainerWriter.h"
#include "Extension/Extension_Format.h"

namespace container {

struct ExtensionFunctionDesc {
    std::string name;
    int32_t id = 0;
    int32_t kind = IFF_Extension::CONVENTION_CODE;  // calling-convention code
    int32_t returnType = IFF_Extension::TYPE_REAL;
    std::string externalName;
    std::vector<int32_t> argTypes;
};

struct ExtensionFileDesc {
    std::string fileName;
    std::string finalFunction;
    std::string initFunction;
    int32_t kind = IFF_Extension::KIND_LIBRARY;
    // A missing function writes the offset 0.
    std::vector<std::optional<ExtensionFunctionDesc>> functions;
};

struct ExtensionPackageDesc {
    std::string name;
    std::string text1;
    std::string text2;
    // A missing file writes the offset 0.
    std::vector<std::optional<ExtensionFileDesc>> files;
};

// The package of each slot (a missing one writes the offset 0). Returns the
// position of each package record in the EXTN chunk (missing ones: 0).
std::vector<size_t> WriteExtensions(ContainerWriter& writer,
                                    const std::vector<std::optional<ExtensionPackageDesc>>& packages);

}  // namespace container
