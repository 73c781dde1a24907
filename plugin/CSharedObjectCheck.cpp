#include "plugin/CSharedObjectCheck.h"

#include "platform/core/CRegularFile.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <elf.h>
#include <link.h>
#include <vector>

namespace {
using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);

// A shared object is loaded by pages, never read whole: any size a library can have.
constexpr qint64 kMaxSharedObjectBytes = qint64(4) * 1024 * 1024 * 1024;

bool ReadExactly(QFile& file, qint64 offset, void* into, qint64 size)
{
    return file.seek(offset) && file.read(static_cast<char*>(into), size) == size;
}

// The running program's own header: what "this machine" is.
const Header* OwnHeader()
{
    static const Header own = [] {
        Header header{};
        QFile self;
        QString cause;
        if (CRegularFile::Open(self, QStringLiteral("/proc/self/exe"), kMaxSharedObjectBytes, cause))
            ReadExactly(self, 0, &header, sizeof header);
        return header;
    }();
    return std::memcmp(own.e_ident, ELFMAG, SELFMAG) == 0 ? &own : nullptr;
}

// Whether offset + size stays within limit, without overflowing.
bool Inside(quint64 offset, quint64 size, quint64 limit)
{
    return offset <= limit && size <= limit - offset;
}
} // namespace

QString CSharedObjectCheck::Check(const QString& path)
{
    QFile file;
    QString cause;
    if (!CRegularFile::Open(file, path, kMaxSharedObjectBytes, cause))
        return cause;
    const quint64 size = quint64(file.size());
    Header header{};
    if (!ReadExactly(file, 0, &header, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return QStringLiteral("不是共享库文件");
    const Header* own = OwnHeader();
    if (own && (header.e_ident[EI_CLASS] != own->e_ident[EI_CLASS] ||
                header.e_ident[EI_DATA] != own->e_ident[EI_DATA] || header.e_machine != own->e_machine))
        return QStringLiteral("是为其他机器或系统编译的共享库");
    if (header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32))
        return QStringLiteral("是为其他机器或系统编译的共享库");
    if (header.e_type != ET_DYN)
        return QStringLiteral("不是共享库文件");
    if (header.e_phentsize != sizeof(ProgramHeader) || header.e_phnum == 0 ||
        !Inside(header.e_phoff, quint64(header.e_phnum) * sizeof(ProgramHeader), size))
        return QStringLiteral("文件不完整或已损坏（程序头不在文件内）");
    std::vector<ProgramHeader> segments(header.e_phnum);
    if (!ReadExactly(file, qint64(header.e_phoff), segments.data(), qint64(segments.size() * sizeof(ProgramHeader))))
        return QStringLiteral("文件不完整或已损坏（程序头不在文件内）");
    for (const ProgramHeader& segment : segments)
        if (segment.p_filesz > 0 && !Inside(segment.p_offset, segment.p_filesz, size))
            return QStringLiteral("文件不完整（被截断或已损坏，段超出文件末尾）");
    // What the loader reads in memory (the dynamic section, notes, the TLS image) must lie in what
    // the loadable segments map.
    for (const ProgramHeader& segment : segments) {
        if (segment.p_type == PT_LOAD || segment.p_filesz == 0)
            continue;
        const bool mapped = std::any_of(segments.begin(), segments.end(), [&segment](const ProgramHeader& load) {
            return load.p_type == PT_LOAD && segment.p_vaddr >= load.p_vaddr &&
                   Inside(segment.p_vaddr - load.p_vaddr, segment.p_filesz, load.p_memsz);
        });
        if (!mapped)
            return QStringLiteral("文件已损坏（段不在载入的范围内）");
    }
    return {};
}
