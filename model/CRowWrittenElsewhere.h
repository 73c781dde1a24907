#pragma once
#include <QStringList>
#include <QtGlobal>

class CElementBase;
class CNodeData;

// What another program (another running copy of the program) wrote into an element's row since this
// program last read or wrote it. The elements a program has loaded stay in memory, and a command
// that reads them (a run) or writes them whole (UpdateRecord: a batch editor, a dialog's 确定, a
// paste) would otherwise compute with, or write back, the values as they were: each quantity the
// element has not changed here since takes the file's value; one changed here stays as here, for the
// write to give. The file's data version (which moves with every commit of another connection only)
// tells when a row may have changed, so that a row is read again only then.
class CRowWrittenElsewhere
{
public:
    // The project file's data version now, within the opening of its connection, remembered as the
    // last one seen; -1 without a project.
    static qint64 Version();
    // The data version seen last, which an element read now is known to be as fresh as.
    static qint64 LastSeen() { return s_lastSeen; }
    // The element takes what was written into its row elsewhere, where the file changed since the
    // element last met it. True where it took a value.
    static bool Take(CElementBase& element);
    // Every element loaded in the tree below root, root's own too, where the file changed since the
    // last look: what a command is about to read or write.
    static void TakeLoaded(CNodeData& root);

    // The columns were written into the element's row outside its own write (a dialog's statement):
    // the element knows them as it holds them now, so that they do not count as changed here.
    static void Written(CElementBase& element, const QStringList& columns);

    // What target knows of its row becomes what source knew: an element given back its values
    // (an edit undone) knows the row as it knew it then.
    static void CopyFiled(const CElementBase& source, CElementBase& target);

private:
    static bool Take(CElementBase& element, qint64 version);
    static inline qint64 s_lastSeen = -1;
};
