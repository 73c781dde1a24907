#pragma once
#include <QString>
#include <QStringList>

#include <functional>

struct CMergeRules;

// The program folder: the executable's folder holding System/, lib/, lg/, PlugIn/ and the rest.
// Paths of the Windows program ("System\SysData.dat", "Lib\Report\main.grf") are resolved against
// it with backslashes read as separators and each component matched case-insensitively.
class CProgramFolder
{
public:
    // The folder of the data with a trailing '/'. Defaults to the running executable's folder.
    static QString Path();
    // The folder of the program's own binaries (the executable and the libraries and programs it
    // loads by name) with a trailing '/': the folder set last by SetPath, else the executable's.
    // It stays where the program is when the data are the per-user copy, which holds no binaries.
    static QString BinaryPath();
    // Sets both folders: a copied or generated program folder, or a test's temporary folder.
    static void SetPath(const QString& folder);

    // Resolves a program-relative path. Components that exist are matched case-insensitively;
    // from the first one that does not exist on, the components are kept as written.
    static QString Resolve(const QString& relativePath);
    // The same rule below any base folder.
    static QString ResolveIn(const QString& baseFolder, const QString& relativePath);

    // When the executable's folder is not writable (an installed copy), the program works from a
    // copy of its data under the per-user data folder, one for each program folder, made on first
    // use and brought forward when the installation changes (CUserDataCopy); the binaries are
    // still taken from the program folder; rules tell how the user's databases are brought
    // forward. False with a message naming the file and the cause when no writable copy can be
    // had, or when run as root with the home folder or a settings folder (XDG_CONFIG_HOME and its
    // kin) of another account (nothing is written then); Path() then names the folder in use.
    // waitNote takes the one line that says what a start waits for while another prepares the copy.
    static bool PrepareWritable(const CMergeRules& rules, QString& error,
                                const std::function<void(const QString&)>& waitNote = {});
    // The per-user copy of programFolder's data under userDataRoot, prepared and put in use as
    // PrepareWritable does for a folder the user may not write.
    static bool PrepareUserCopy(const QString& programFolder, const QString& userDataRoot, const CMergeRules& rules,
                                QString& error, const std::function<void(const QString&)>& waitNote = {});
    // What PrepareWritable brought forward into the copy, also what an earlier start ended before
    // telling. It stays to be told by the next start until DataNoticeTold says it was seen.
    static QStringList DataNotice();
    static void DataNoticeTold();
    // DataNotice and DataNoticeTold at once, for a caller that tells it as it takes it (a line
    // printed). Empty afterwards.
    static QStringList TakeDataNotice();
    // The data folder alone, the binaries staying where they are: what PrepareWritable sets for
    // the per-user copy.
    static void SetDataPath(const QString& folder);

    // The place to offer the user for a path of the program's (where a file dialog begins, where
    // new projects go): the path itself, except inside the per-user copy of the data, a hidden
    // folder the user never chose, where it is the user's home folder (a file's name kept). No
    // path, or a bare name, is taken in the program folder, where "打开工程" begins.
    static QString OfferedPlace(const QString& path);
};
