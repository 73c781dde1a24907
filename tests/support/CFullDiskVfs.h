#pragma once

// A disk that fills up at a moment the test chooses: while it lives, databases opened through
// SQLite's default file system are opened through it, and once Fill() is called every write to
// them fails as on a full disk (SQLITE_FULL), where SQLite can only be brought to it by a disk
// that is full indeed. Open the connection under test after it, close it before it ends.
class CFullDiskVfs
{
public:
    CFullDiskVfs();
    ~CFullDiskVfs();
    CFullDiskVfs(const CFullDiskVfs&) = delete;
    CFullDiskVfs& operator=(const CFullDiskVfs&) = delete;

    // journals: the journals beside the databases take no more bytes either; without, only the
    // databases themselves, as where the pages a transaction added fit the cache and the journal
    // but not the disk: the statements run, and the commit fails.
    void Fill(bool journals = true);
    // Room again, as when the user has cleared some.
    void Free();
};
