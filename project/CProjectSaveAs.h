#pragma once
#include <QString>

// 另存为: the open project copied whole (CProjectFileCopy) under a name the user chose, and the copy
// opened in its place.
class CProjectSaveAs
{
public:
    // Copies the open project to fileName (".VLZ" appended unless it ends so in any letters) and
    // opens the copy. Nothing happens for the open project's own file; another spelling of its
    // name is refused, told. A project of the target's name (CReplacedProject: its database in any
    // letters, or only its CAD model or schemes), and drawings of the target folder's CAD under a
    // name the copy brings with other content, are replaced only when the user says so to one
    // question naming them, Enter keeping them; they are first copied whole into the folder's
    // "Backup", which the notice after the copy names, and nothing is replaced when they cannot
    // be; one another program has open is refused, named, before the question. A copy that fails
    // is told and leaves every file as it was and the open project open. The copy takes the user's
    // permissions for new files. Confirmed writes that wait for another program go first, or the
    // copy is not made, named (CWaitingWritesFirst).
    // True when the copy was made and its opening tried.
    static bool Run(const QString& fileName);
};
