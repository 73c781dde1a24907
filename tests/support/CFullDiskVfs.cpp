#include "tests/support/CFullDiskVfs.h"

#include <map>
#include <set>
#include <sqlite3.h>

namespace {
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_shim;
bool g_full = false;
bool g_journalsFull = false;
// The files opened as main databases.
std::set<const sqlite3_file*> g_databases;
// The methods of each kind of file the real file system opens, with the write replaced, and the
// real methods of each such copy.
std::map<const sqlite3_io_methods*, sqlite3_io_methods> g_patched;
std::map<const sqlite3_io_methods*, const sqlite3_io_methods*> g_original;

int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    if (g_full && (g_journalsFull || g_databases.count(file)))
        return SQLITE_FULL;
    return g_original.at(file->pMethods)->xWrite(file, data, amount, offset);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    const int result = g_real->xOpen(g_real, name, file, flags, outFlags);
    if (result != SQLITE_OK || !file->pMethods)
        return result;
    if (flags & SQLITE_OPEN_MAIN_DB)
        g_databases.insert(file);
    else
        g_databases.erase(file);
    const sqlite3_io_methods* real = file->pMethods;
    auto [patched, added] = g_patched.try_emplace(real, *real);
    if (added) {
        patched->second.xWrite = &Write;
        g_original.emplace(&patched->second, real);
    }
    file->pMethods = &patched->second;
    return result;
}
} // namespace

CFullDiskVfs::CFullDiskVfs()
{
    g_real = sqlite3_vfs_find(nullptr);
    g_shim = *g_real;
    g_shim.zName = "full_disk";
    g_shim.xOpen = &Open;
    g_full = false;
    g_databases.clear();
    sqlite3_vfs_register(&g_shim, 1);
}

CFullDiskVfs::~CFullDiskVfs()
{
    sqlite3_vfs_unregister(&g_shim);
    sqlite3_vfs_register(g_real, 1);
    g_full = false;
}

void CFullDiskVfs::Fill(bool journals)
{
    g_full = true;
    g_journalsFull = journals;
}

void CFullDiskVfs::Free()
{
    g_full = false;
}
