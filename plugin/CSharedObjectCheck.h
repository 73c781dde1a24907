#pragma once
#include <QString>

// Whether a file may be handed to the dynamic loader: a regular file holding an ELF shared object
// of this machine (the running program's class, byte order and machine) whose program headers and
// segments lie inside the file. The loader maps segments straight from the file, so a truncated
// one kills the program with SIGBUS when a page past the file's end is touched.
class CSharedObjectCheck
{
public:
    // Empty when the file passes; otherwise the cause, in Chinese, without the file's name.
    static QString Check(const QString& path);
};
