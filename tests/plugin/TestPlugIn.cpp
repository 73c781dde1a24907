// Test plug-ins: one source, built with different exports. Every call is logged in order;
// TestCallLog gives the log and TestSetConfigResult what Config answers.
#include <string>

#ifdef TEST_MIDDLE_PROBE
#include <cstdio>
#include <dlfcn.h>
#endif

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::string s_log;
bool s_configResult = true;

void Log(const std::string& entry)
{
    s_log += entry + ";";
}
} // namespace

EXPORT const char* TestCallLog()
{
    return s_log.c_str();
}

EXPORT void TestSetConfigResult(bool result)
{
    s_configResult = result;
}

#ifndef TEST_NO_VERSION
EXPORT int GetDllVersion()
{
    Log("GetDllVersion");
    return 7;
}
#endif

EXPORT const char* GetItemName()
{
#ifdef TEST_NULL_NAME
    return nullptr;
#else
    return TEST_PLUG_NAME;
#endif
}

EXPORT int GetCalculateType()
{
    return 3;
}

EXPORT const char* GetDllExplain()
{
    return "explain";
}

#ifdef TEST_FULL
EXPORT void SetPlugID(int id)
{
    Log("SetPlugID(" + std::to_string(id) + ")");
}

EXPORT void SetWorkPath(const char* middle, const char* config)
{
    Log(std::string("SetWorkPath(") + middle + "," + config + ")");
}

EXPORT void OutPutOrMainForm(int mode)
{
    Log("OutPutOrMainForm(" + std::to_string(mode) + ")");
}

EXPORT bool Config(const char*)
{
    Log("Config");
    return s_configResult;
}

EXPORT void* GetReport(const char* folder)
{
    Log(std::string("GetReport(") + folder + ")");
    return nullptr;
}

EXPORT void Exe()
{
    Log("Exe");
}
#endif

#ifdef TEST_MIDDLE_PROBE
// Loads the host's library from the path the host gives, as a plug-in that does not link it does,
// and writes what it read through it into its settings file: "children=<n> <caption>", or why the
// library could not be had.
namespace {
std::string s_middlePath;
std::string s_configPath;
} // namespace

EXPORT void SetWorkPath(const char* middle, const char* config)
{
    s_middlePath = middle ? middle : "";
    s_configPath = config ? config : "";
}

EXPORT void* GetReport(const char*)
{
    std::string result;
    if (void* library = dlopen(s_middlePath.c_str(), RTLD_NOW)) {
        using TGetChildNodes = int (*)(int, int*, char*, int);
        if (auto children = reinterpret_cast<TGetChildNodes>(dlsym(library, "GetChildNodes"))) {
            int id = 0;
            char caption[255] = {};
            const int count = children(-1, &id, caption, 1);
            result = "children=" + std::to_string(count) + " " + caption;
        } else {
            result = std::string("no GetChildNodes in ") + s_middlePath;
        }
        dlclose(library);
    } else {
        const char* error = dlerror();
        result = std::string("not loaded: ") + s_middlePath + ": " + (error ? error : "");
    }
    if (std::FILE* file = std::fopen(s_configPath.c_str(), "w")) {
        std::fputs(result.c_str(), file);
        std::fclose(file);
    }
    return nullptr;
}
#endif
