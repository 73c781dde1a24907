#include "platform/core/CStderrMute.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

CStderrMute::CStderrMute()
{
    const int error = errno;
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        m_saved = ::dup(STDERR_FILENO);
        if (m_saved >= 0 && ::dup2(null, STDERR_FILENO) < 0) {
            ::close(m_saved);
            m_saved = -1;
        }
        ::close(null);
    }
    errno = error;
}

CStderrMute::~CStderrMute()
{
    const int error = errno;
    std::fflush(stderr);
    if (m_saved >= 0) {
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    errno = error;
}
