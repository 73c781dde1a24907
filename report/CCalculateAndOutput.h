#pragma once
#include <QString>
#include <QStringList>

class COutputRunHostBase;
class CQORReport;
class QObject;

// The calculate-and-output run of the output options dialog's "输出": calculates the whole project
// for the current design type, lays out the calculation book and previews it, exports it to a data
// file, which a notice then names, or writes it as a Word document (the program's own HTML page,
// "UnName.doc" in the project folder) that the desktop then opens once the progress window has
// closed. Output plug-ins add their reports to the book.
//
// Everything runs on the calling thread under the progress window "正在计算并输出负荷"; its stop
// button is honoured after the book is assembled, before each plug-in and before the output. Needs
// the open project with everything a calculation reads, the output options (COutputParams), the
// project tree's view and the tool object for its questions and file choice.
class CCalculateAndOutput
{
public:
    enum Mode : int
    {
        Preview = 0,
        DataFile = 1,
        WordDocument = 2
    };
    enum class Outcome
    {
        NotRun,    // nothing was asked yet
        Refused,   // the design type needs what is missing (RunMayStart); told
        Cancelled, // the file choice or the overwrite question said no; nothing was calculated
        Stopped,   // the user stopped the run; no output
        Previewed,
        Written, // the file was written
        Failed   // the book could not be made or the file not written; the user has been told
    };

    CCalculateAndOutput(COutputRunHostBase& host, QObject* owner);

    // Refuses a run that may not start (RunMayStart: told once, nothing cleared or asked);
    // otherwise clears the message panel, opens the run's buffers and progress window and
    // runs the work. An exception of the work passes to the caller after everything of the run is
    // released.
    void Run(int mode);
    // The notice after a run that wrote warnings into the message panel.
    static QString WarningsNotice();
    // The work itself, under the progress window of Run.
    void CalculateAndOutput();

    // The save dialog's filter (Qt's form), its five formats in order.
    static QString DataFileFilter();
    // Extension and export type of the 1-based filter index; "" and 0 outside 1..5.
    static QString DataFileExtension(int filterIndex);
    static int DataFileExportType(int filterIndex);
    // The chosen name with the filter's extension appended unless it ends with it already.
    static QString DataFilePath(const QString& fileName, int filterIndex);
    // "导出到文件" of the book and of the preview: the save dialog's choice of a data file, asked
    // about where the file exists. False when cancelled.
    static bool ChooseDataFile(QString& fileName, int& filterIndex);
    // The Word document of the project folder ("<folder>UnName.doc"), or "UnName-n.doc" there for
    // the first n from 1 whose file does not exist or can be replaced, when the plain one exists and
    // cannot be replaced (not a writable file).
    static QString WordDocumentPath(const QString& projectFolder);

    Outcome LastOutcome() const { return m_outcome; }
    // The file the last run wrote or meant to write.
    const QString& TargetPath() const { return m_target; }
    // Why the last book is not whole (rooms held back, a failure midway), as its cover says it;
    // empty for a whole book.
    const QStringList& IncompleteReasons() const { return m_incompleteReasons; }
    // Off for a caller that names the written data file itself (the command-line book): the run
    // then adds no line and shows no notice for it.
    void SetNamesWrittenFile(bool on) { m_namesWrittenFile = on; }

private:
    // Settles the output file before anything is calculated; false when the user declined.
    bool ChooseTarget();
    void AddPlugInReports(CQORReport& book);
    void Output(CQORReport& book);
    // False with the cause when the document could not be written; the last one then stays.
    bool WriteWordDocument(CQORReport& book, QString& reason);

    COutputRunHostBase& m_host;
    QObject* m_owner;
    int m_mode = Preview;
    int m_filterIndex = 1;
    QString m_fileName;
    QString m_target;
    Outcome m_outcome = Outcome::NotRun;
    // The book's note that rooms were held back, said again when the file is named.
    QString m_incompleteNote;
    QStringList m_incompleteReasons;
    bool m_namesWrittenFile = true;
};
