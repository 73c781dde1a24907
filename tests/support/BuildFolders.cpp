#include "tests/support/BuildFolders.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace {
QString FromEnvironment(const char* name, const QString& otherwise)
{
    const char* value = std::getenv(name);
    return value && *value ? QFile::decodeName(value) : otherwise;
}

// The running executable's folder, whatever the working folder is.
QString OwnFolder()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}
} // namespace

QString GeneratedProgramFolder()
{
    return FromEnvironment("DIDIVOV_BIN_DIR", QDir::cleanPath(OwnFolder() + QStringLiteral("/../generated")));
}

QString TestBuildFolder()
{
    return FromEnvironment("DIDIVOV_TEST_DIR", OwnFolder());
}

QString BookTool()
{
    return GeneratedProgramFolder() + QStringLiteral("/didivov_book");
}

QString TestProgram(const QString& name)
{
    return TestBuildFolder() + '/' + name;
}

QString TestPlugIn(const QString& target)
{
    return TestBuildFolder() + QStringLiteral("/plugins/lib") + target + QStringLiteral(".so");
}
