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

    void Fill();
    // Room again, as when the user has cleared some.
    void Free();
};
