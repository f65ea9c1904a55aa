#include "GlowSheet.h"
#include "IslandSheet.h"

#include <QGuiApplication>

#include <cstdio>

// Renders what a person sees into contact sheets, so a reviewer can look instead of read.
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    const QString which = arguments.value(1);
    if (arguments.size() != 3 || (which != QLatin1String("glow") && which != QLatin1String("island"))) {
        std::fputs("usage: vantoro-sheet glow|island OUTPUT.png\n", stderr);
        return 2;
    }
    const QImage sheet = which == QLatin1String("glow") ? glowSheet() : islandSheet();
    if (!sheet.save(arguments[2])) {
        std::fprintf(stderr, "vantoro-sheet: cannot write %s\n", qPrintable(arguments[2]));
        return 1;
    }
    return 0;
}
