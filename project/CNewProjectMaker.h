#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class CProjectData;

// What the new-project dialog asked for.
struct CNewProjectRequest
{
    QString FileName; // the project file name, without ".VLZ", as typed
    QString Folder;   // the project's own folder
    bool FromTemplate = false;
    QString TemplateName;
};

// Creates a project: copies the blank project "Project/ProjectModule.dat" or a template to
// <Folder>/<FileName>.VLZ, opens it as the current project, writes the project parameters and,
// for a blank project, fills it from the system data: the default values, the schedules and the
// default record of each construction and use library. Questions and notices go through CTool.
// Needs the program-wide objects that CSystemGlobalData::OpenProject needs.
class CNewProjectMaker
{
public:
    enum class Result
    {
        Refused,  // nothing was changed
        Blank,    // a blank project was made and opened
        Template, // a project was made from a template and opened
    };

    // The location offered by the dialog: the program folder's "User", made when missing; the
    // program folder itself when it cannot be made; the user's home folder when the data are the
    // per-user copy (CProgramFolder::OfferedPlace).
    static QString DefaultLocation();
    static QString ProjectFile(const QString& folder, const QString& fileName);
    // The name the dialog proposes under location (where each project has a folder of its name):
    // stem when no file of a project of that name is there (CReplacedProject), else the first of
    // stem1, stem2...
    static QString UnusedName(const QString& location, const QString& stem);

    // The whole command after the dialog. fillParameters receives the new project's parameters
    // before they are written. A blank project is refused with a message, before anything is
    // touched, when the system data lack a library record that a default value names.
    // A project of the same name (CReplacedProject) is replaced only when the user says so to a
    // question that names it and what it holds, Enter keeping it; its files and the folder's
    // "temp" are first copied whole into its folder's "Backup", and the project is kept, with a
    // message, when they cannot be; one another program has open is refused, named, before the
    // question. The new file takes the user's permissions for new files.
    // The notice after the new project is made says where the old one is.
    // Failures after the copy raise Exception.
    static Result Create(const CNewProjectRequest& request,
                         const std::function<void(CProjectData&)>& fillParameters);
    // What Create refuses before it touches anything (the project open here or in another
    // program, a template name or file that is no template, a blank project without its file or a
    // library default's record), told; true where none refuses. The dialog asks it at 确定, so that
    // a refusal leaves it open with what was typed.
    static bool MayCreate(const CNewProjectRequest& request);

    // The library tables and the default values naming their default record's ID.
    struct LibraryDefault
    {
        const char* Table;
        const char* DefaultName;
        bool Envelope; // the table holds only its default record in a new blank project
    };
    static const LibraryDefault* LibraryDefaults(int& count);

    // The first library default whose record the system data lack, as a message for the user;
    // empty when all are there.
    static QString MissingLibraryDefault(const QString& sysDataPath);

    // Fills the open project from the system data database (the new project's own
    // Initialization, schedules and library defaults). All or nothing; raises on failure.
    static void InitProjectFromSystemData(const QString& sysDataPath);

private:
    // The file the new project is copied from: the template's, or the blank project.
    static QString SourceOf(const CNewProjectRequest& request);
};
