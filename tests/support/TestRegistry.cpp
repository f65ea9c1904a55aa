/*
 * Maps class names to the functions that run them; add() fills the map, and find() and
 * classNames() read it.
 */
#include "TestRegistry.h"

#include <map>
#include <string>

namespace testmain {

namespace {

// Filled while the test files' constants are initialised, before main.
std::map<std::string, Entry>& entries()
{
    // Built on first use, so add() works in whatever order the files' constants are initialised.
    static std::map<std::string, Entry> registered;
    return registered;
}

} // namespace

bool add(const char* className, Entry entry)
{
    if (!entries().emplace(className, entry).second)
        qFatal("test class %s is registered twice", className);
    return true;
}

Entry find(const char* className)
{
    const auto found = entries().find(className);
    return found == entries().end() ? nullptr : found->second;
}

QList<QByteArray> classNames()
{
    QList<QByteArray> names;
    // The map is sorted, so the names come out in alphabetical order.
    for (const auto& [name, entry] : entries())
        names.append(QByteArray::fromStdString(name));
    return names;
}

} // namespace testmain
