/*
 * Checks a library file by reading its ELF header and program headers and comparing the offsets
 * and lengths they give with the file's size, without mapping anything. The checks run in a fixed
 * order because later ones rely on earlier ones, and the first that fails supplies the message. An
 * empty string means that all of them passed.
 */
#include "LibraryFile.h"
#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fstream>
#include <sys/stat.h>
#include <vector>

namespace host {
namespace {

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kNativeData = ELFDATA2LSB;
#else
constexpr unsigned char kNativeData = ELFDATA2MSB;
#endif

std::string Bytes(uint64_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// "" when [offset, offset + count * entry) lies inside a file of `size` bytes.
std::string TableProblem(const char* what, uint64_t offset, uint64_t count, uint64_t entry, uint64_t size) {
    // An empty table passes whatever its offset says, since nothing is read from it.
    if (count == 0) return "";
    // count and entry are 16-bit, so their product cannot overflow; offset + length could.
    const uint64_t length = count * entry;
    // The offset is tested first so that the subtraction cannot wrap. In a file of 1000 bytes, a
    // table at 900 with length 200 fails, as only 100 bytes are left.
    if (offset <= size && length <= size - offset) return "";
    return std::string("truncated: its ") + what + " reach past the end of the file (" + Bytes(size) + ")";
}

}  // namespace

std::string LibraryFileProblem(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (stat(path.c_str(), &st) != 0) return std::string("cannot be read: ") + std::strerror(errno);
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    const uint64_t size = uint64_t(st.st_size);

    std::ifstream in(path, std::ios::binary);
    Elf64_Ehdr eh{};
    if (!in.read(reinterpret_cast<char*>(&eh), sizeof eh))
        return "too short for a shared library (" + Bytes(size) + ")";
    // The magic bytes come before the other fields, which mean nothing in a file that is not ELF.
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0) return "not a shared library (no ELF header)";
    if (eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_ident[EI_DATA] != kNativeData)
        return "built for another kind of machine (ELF class or byte order)";
    if (eh.e_type != ET_DYN) return "not a shared library (ELF type " + std::to_string(eh.e_type) + ")";
    // The table is read below as an array of Elf64_Phdr, so its entries must have exactly that
    // size.
    if (eh.e_phnum > 0 && eh.e_phentsize != sizeof(Elf64_Phdr)) return "damaged: unexpected program header size";
    if (eh.e_shnum > 0 && eh.e_shentsize != sizeof(Elf64_Shdr)) return "damaged: unexpected section header size";

    if (std::string p = TableProblem("program headers", eh.e_phoff, eh.e_phnum, eh.e_phentsize, size); !p.empty())
        return p;
    // With more sections than the header can count, the first entry holds the count.
    const uint64_t sections = eh.e_shnum == 0 && eh.e_shoff != 0 ? 1 : eh.e_shnum;
    // Uses the structure's size, because e_shentsize was not checked when e_shnum is 0.
    if (std::string p = TableProblem("section headers", eh.e_shoff, sections, sizeof(Elf64_Shdr), size); !p.empty())
        return p;

    // The segments are what the loader maps and touches.
    std::vector<Elf64_Phdr> ph(eh.e_phnum);
    // The table is known to lie inside the file by now, and its 16-bit count keeps the vector
    // small.
    in.seekg(std::streamoff(eh.e_phoff));
    if (!ph.empty() && !in.read(reinterpret_cast<char*>(ph.data()), std::streamsize(ph.size() * sizeof ph[0])))
        return "cannot be read: its program headers";
    for (size_t i = 0; i < ph.size(); ++i) {
        const Elf64_Phdr& p = ph[i];
        // A segment with no bytes in the file, such as zero-filled memory, cannot be cut short, so
        // its offset does not matter.
        if (p.p_filesz == 0) continue;
        if (p.p_offset > size || p.p_filesz > size - p.p_offset)
            return "truncated: segment " + std::to_string(i) + " (" + Bytes(p.p_filesz) + " from byte " +
                   std::to_string(p.p_offset) + ") reaches past the end of the file (" + Bytes(size) + ")";
    }
    return "";
}
}  // namespace host
