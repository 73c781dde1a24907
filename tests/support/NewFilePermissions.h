#pragma once
#include <QFile>

#include <array>
#include <sys/stat.h>

// The permissions a file the user makes anew takes under the usual umasks: a team's shared folder
// (002), the common default (022), a private one (077).
struct SUmaskCase
{
    mode_t Mask;
    QFile::Permissions Permissions;
};

inline const std::array<SUmaskCase, 3>& UmaskCases()
{
    static const std::array<SUmaskCase, 3> cases{{
        {002, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther},
        {022, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther},
        {077, QFile::ReadOwner | QFile::WriteOwner},
    }};
    return cases;
}

// A file's permission bits for its owner, group and others, as the system keeps them.
inline QFile::Permissions UnixPermissions(const QString& path)
{
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                   QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                   QFile::ExeOther;
    return QFile(path).permissions() & all;
}
