#include "GlowSheet.h"

#include <QGuiApplication>

#include <cstdio>

// Renders what a person sees into contact sheets, so a reviewer can look instead of read.
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3 || arguments[1] != QLatin1String("glow")) {
        std::fputs("usage: vantoro-sheet glow OUTPUT.png\n", stderr);
        return 2;
    }
    if (!glowSheet().save(arguments[2])) {
        std::fprintf(stderr, "vantoro-sheet: cannot write %s\n", qPrintable(arguments[2]));
        return 1;
    }
    return 0;
}
