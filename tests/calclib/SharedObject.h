#pragma once
// The program and its plug-ins reach the calculation library only through the shared objects in the
// program folder, so the tests load them the same way.
#include "tests/support/BuildFolders.h"

#include <QFile>

#include <dlfcn.h>

#include <string>

class SharedObject
{
public:
    explicit SharedObject(const char* fileName)
    {
        const std::string path = Folder() + "/" + fileName;
        m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    ~SharedObject()
    {
        if (m_handle)
            dlclose(m_handle);
    }
    SharedObject(const SharedObject&) = delete;
    SharedObject& operator=(const SharedObject&) = delete;

    // The program folder of the build under test.
    static std::string Folder() { return QFile::encodeName(GeneratedProgramFolder()).toStdString(); }
    bool Loaded() const { return m_handle != nullptr; }
    void* Symbol(const char* name) const { return m_handle ? dlsym(m_handle, name) : nullptr; }
    // The symbol as a function of the type of the given declaration.
    template <typename F> F Function(const char* name, F) const { return reinterpret_cast<F>(Symbol(name)); }

private:
    void* m_handle = nullptr;
};
