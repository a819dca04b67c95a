#include "ContainerRecords_Extensions.h"

#include "ContainerRecords.h"

namespace container {

namespace {

size_t WriteFunction(ChunkWriter& chunk, const ExtensionFunctionDesc& function) {
    const size_t at = chunk.String(function.name);
    chunk.I32(function.id);
    chunk.I32(function.kind);
    chunk.I32(function.returnType);
    chunk.String(function.externalName);
    chunk.U32(uint32_t(function.argTypes.size()));
    for (int32_t type : function.argTypes) chunk.I32(type);
    return at;
}

size_t WriteFile(ChunkWriter& chunk, const ExtensionFileDesc& file) {
    const size_t at = chunk.String(file.fileName);
    chunk.String(file.finalFunction);
    chunk.String(file.initFunction);
    chunk.I32(file.kind);
    std::vector<size_t> slots = BeginList(chunk, file.functions.size());
    for (size_t i = 0; i < file.functions.size(); ++i) {
        if (!file.functions[i]) continue;
        chunk.SetRef(slots[i], IFF_TAG_EXTN, WriteFunction(chunk, *file.functions[i]));
    }
    return at;
}

}  // namespace

std::vector<size_t> WriteExtensions(ContainerWriter& writer,
                                    const std::vector<std::optional<ExtensionPackageDesc>>& packages) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_EXTN);
    std::vector<size_t> slots = BeginList(chunk, packages.size());
    std::vector<size_t> records(packages.size(), 0);
    for (size_t i = 0; i < packages.size(); ++i) {
        if (!packages[i]) continue;
        const ExtensionPackageDesc& package = *packages[i];
        records[i] = chunk.String(package.name);
        chunk.String(package.text1);
        chunk.String(package.text2);
        std::vector<size_t> fileSlots = BeginList(chunk, package.files.size());
        for (size_t f = 0; f < package.files.size(); ++f) {
            if (!package.files[f]) continue;
            chunk.SetRef(fileSlots[f], IFF_TAG_EXTN, WriteFile(chunk, *package.files[f]));
        }
        chunk.SetRef(slots[i], IFF_TAG_EXTN, records[i]);
    }
    return records;
}

}  // namespace container
