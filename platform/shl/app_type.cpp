// Program types from the first bytes of the file: an "MZ" header is DOS unless
// its extended header is "PE" or "NE" (Windows); a host program is ELF or a
// script ("#!").
#include "app_type.h"

#include "command_line.h"
#include "host_paths.h"
#include "program_resolver.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace shl {
namespace {

constexpr std::streamoff kExtendedHeaderOffset = 0x3C;

bool ReadAt(std::ifstream& file, std::streamoff offset, char* buffer, std::streamsize size) {
    file.clear();
    file.seekg(offset);
    return static_cast<bool>(file.read(buffer, size));
}

ULONG ClassifyMzProgram(std::ifstream& file) {
    std::array<unsigned char, 4> offsetBytes{};
    if (!ReadAt(file, kExtendedHeaderOffset, reinterpret_cast<char*>(offsetBytes.data()), 4)) {
        return FAPPTYP_DOS;
    }
    std::uint32_t offset = offsetBytes[0] | (offsetBytes[1] << 8) | (offsetBytes[2] << 16) |
                           (static_cast<std::uint32_t>(offsetBytes[3]) << 24);
    std::array<char, 2> signature{};
    if (offset == 0 || !ReadAt(file, offset, signature.data(), 2)) {
        return FAPPTYP_DOS;
    }
    bool windows = (signature[0] == 'P' && signature[1] == 'E') ||
                   (signature[0] == 'N' && signature[1] == 'E');
    return windows ? FAPPTYP_WINDOWSPROT31 : FAPPTYP_DOS;
}

}  // namespace

APIRET ClassifyProgram(const std::filesystem::path& program, ULONG& type) {
    std::ifstream file(program, std::ios::binary);
    std::array<char, 4> magic{};
    if (!file || !file.read(magic.data(), magic.size())) {
        return ERROR_BAD_EXE_FORMAT;
    }
    if (magic[0] == 'M' && magic[1] == 'Z') {
        type = ClassifyMzProgram(file);
        return NO_ERROR;
    }
    bool elf = std::memcmp(magic.data(),
                           "\x7f"
                           "ELF",
                           4) == 0;
    bool script = magic[0] == '#' && magic[1] == '!';
    if (elf || script) {
        type = FAPPTYP_NOTSPEC;
        return NO_ERROR;
    }
    return ERROR_BAD_EXE_FORMAT;
}

}  // namespace shl

APIRET DosQueryAppType(PCSZ pszName, PULONG pFlags) {
    if (pszName == nullptr || pFlags == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    auto program = shl::ResolveProgram(pszName, shl::DriveMapResolver());
    if (!program) {
        return ERROR_FILE_NOT_FOUND;
    }
    return shl::ClassifyProgram(*program, *pFlags);
}
