#pragma once

// Keeps what a library prints of its own failures off the process's error stream while it lives:
// the caller names the failure in its own words, once. Used around calls into libxlsxwriter,
// which prints every failure in English; errno is kept as the library left it.
class CStderrMute
{
public:
    CStderrMute();
    ~CStderrMute();
    CStderrMute(const CStderrMute&) = delete;
    CStderrMute& operator=(const CStderrMute&) = delete;

private:
    int m_saved = -1;
};
