#pragma once
#include <QString>
#include <QStringList>

class CDbQuery;

// What bringing a user's copy of the data forward has to tell its user, kept in a small database in
// the copy until told: a start stopped once the copy has moved on leaves it to the next start,
// which tells it whole. Each item is kept once, so a step done again after a stop tells nothing
// twice; the records a merge added and changed are counted within the merge's own transaction, so
// the count and the records arrive together or not at all.
class CDataNotice
{
public:
    enum class EItem : int
    {
        // The copy earlier versions shared was taken over; the text is its folder.
        Adopted = 0,
        AddedFile = 1,
        ReplacedFile = 2,
        // A file the user changed, kept.
        KeptFile = 3,
        // A file that differs from the installation's, kept; whether the user changed it is not known.
        DifferentFile = 4,
        // A plug-in the installation switches on, switched on in the user's settings too.
        PlugIn = 5,
        // A record that differs from the installation's, kept; whether the user changed it is not known.
        UnsureRecord = 6,
        // A record or a change of the installation left out for the user's.
        Clash = 7,
        // A copy of the user's data that a first copy did not take over; the text is its folder.
        OtherCopy = 8,
        // A file missing from the copy, taken from the installation again.
        Restored = 9,
        // A plug-in the installation switches on that the user's list taken over without a base
        // does not: left as the user had it.
        PlugInOff = 10,
        // A copy folder found half made, moved aside and made again; the text is where it went,
        // with what it lacked (FolderText).
        SetAside = 11,
        // A copy of a newer version than the program reads, not taken over; the text is its folder.
        NewerCopy = 12,
        // Another copy found half made, not taken over; the text is its folder with what it lacks
        // (FolderText).
        HalfMadeCopy = 13,
        // A file the installation changed since the copy took it; what was brought is its news.
        Update = 14,
        // A folder an earlier version set aside from the copy's place whose records were given back
        // to the copy; the text is the folder with the databases not given back (FolderText).
        GivenBack = 15,
        // A record of such a folder that the copy holds otherwise, kept as the copy has it; the text
        // is the folder, a tab and the record.
        GivenBackKept = 16,
        // A folder such as GivenBack names whose databases (the text, FolderText) are no database
        // that can be read: their records were not given back.
        GivenBackUnreadable = 17,
    };

    // The text of an item naming a folder and what it lacks.
    static QString FolderText(const QString& folder, const QStringList& lacks);

    explicit CDataNotice(const QString& path) : m_path(path) {}
    const QString& Path() const { return m_path; }

    // Keeps the item, making the file when it is missing. Raises Exception when it cannot be written.
    void Note(EItem item, const QString& text) const;

    // For a connection of another database: attaches the notice (made when missing) as schema,
    // outside any transaction; Note and Count then write within that connection's transaction.
    static void Attach(CDbQuery& query, const QString& path, const QString& schema);
    static void Note(CDbQuery& query, const QString& schema, EItem item, const QString& text);
    static void Count(CDbQuery& query, const QString& schema, int added, int updated);

    // The lines that tell it; empty when there is nothing to tell or no notice.
    QStringList Lines(const QString& programFolder, const QString& copyFolder) const;

private:
    QString m_path;
};
