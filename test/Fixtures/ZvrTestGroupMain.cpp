#include "ZvrTestMain.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

std::map<std::string, ZvrTestGroup::Entry> &entries()
{
    static std::map<std::string, ZvrTestGroup::Entry> map;
    return map;
}

// "…/FooTest.cpp" → "FooTest"
std::string testName(const char *sourceFile)
{
    std::string name(sourceFile);
    const std::string::size_type slash = name.find_last_of("/\\");
    if (slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    const std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    return name;
}

} // namespace

ZvrTestGroup::Registration::Registration(const char *sourceFile, Entry entry)
{
    entries()[testName(sourceFile)] = entry;
}

bool ZvrTestGroup::importStaticPlugin(const char *name, QStaticPlugin plugin)
{
    static std::set<std::string> imported;
    if (imported.insert(name).second) {
        qRegisterStaticPluginFunction(plugin);
    }
    return true;
}

// group TESTNAME [Qt Test arguments...]
int main(int argc, char **argv)
{
    if (argc < 2 || !entries().count(argv[1])) {
        std::fprintf(stderr, "usage: %s TEST [Qt Test arguments]\ntests:\n", argv[0]);
        for (const auto &entry : entries()) {
            std::fprintf(stderr, "  %s\n", entry.first.c_str());
        }
        return 2;
    }
    const ZvrTestGroup::Entry entry = entries()[argv[1]];
    // The test sees its own name as the program's.
    argv[1] = argv[0];
    return entry(argc - 1, argv + 1);
}
