#pragma once
#include <QString>

// While it lives, the lines the spreadsheet library prints on the standard error ("[ERROR] ...",
// in English, also for what the caller handles, as a sheet name it refuses) stay off the terminal:
// the program tells its failures itself, in Chinese (Cause). The standard error of the whole
// process is set aside meanwhile; errno is kept across its end.
class CXlsxQuiet
{
public:
    CXlsxQuiet();
    ~CXlsxQuiet();
    CXlsxQuiet(const CXlsxQuiet&) = delete;
    CXlsxQuiet& operator=(const CXlsxQuiet&) = delete;

    // Why the library failed (its lxw_error, with errno as it left it): the system's cause when
    // known, else the library's in Chinese.
    static QString Cause(int libraryError, int errorNumber);

private:
    int m_saved = -1;
};
