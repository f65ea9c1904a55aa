/*
 * Finds the test class named by the first argument and runs it, or lists the known classes and
 * returns 2.
 */
#include "TestRegistry.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    const testmain::Entry entry = argc > 1 ? testmain::find(argv[1]) : nullptr;
    if (!entry) {
        if (argc > 1)
            std::fprintf(stderr, "%s: no test class named %s; the classes are:\n", argv[0], argv[1]);
        else
            std::fprintf(stderr, "%s: name the test class to run first, one of:\n", argv[0]);
        for (const QByteArray& name : testmain::classNames())
            std::fprintf(stderr, "  %s\n", name.constData());
        return 2;
    }
    // The class sees the program's name and then only its own Qt Test arguments.
    std::vector<char*> arguments { argv[0] };
    // Leaves out argv[1], hence argc - 1 below: with "-v2" after the class name, argc is 3 and the
    // class sees two arguments. The closing null is not counted.
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    return entry(argc - 1, arguments.data());
}
