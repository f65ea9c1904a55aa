// Renders what a person sees of the host's own windows, offscreen: the setup
// window in each state, the dialogs, the About box, the status menu and the
// tray icon, as PNG files in a folder or on one contact sheet.
#include "WindowScenes.h"

#include <QApplication>
#include <QDir>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {

// One failed save doesn't stop the others: every picture is tried, written paths go to stdout,
// failures to stderr, and a single failure is enough for exit code 1.
int writeFiles(const QList<windowscenes::Rendering>& renderings, const QDir& folder)
{
    QDir().mkpath(folder.path());
    int failed = 0;
    for (const windowscenes::Rendering& rendering : renderings) {
        const QString path = folder.filePath(rendering.name + QStringLiteral(".png"));
        if (rendering.image.save(path)) {
            std::printf("%s\n", qPrintable(path));
        } else {
            std::fprintf(stderr, "vantoro-render: could not write %s\n", qPrintable(path));
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}

// Three to a row on a grey desk, each with its name above it.
int writeSheet(const QList<windowscenes::Rendering>& renderings, const QString& path)
{
    constexpr int kColumns = 3, kGap = 24, kCaption = 22;
    QList<int> rowHeights;
    int columnWidth = 0;
    for (qsizetype i = 0; i < renderings.size(); ++i) {
        // Grabs may have more than one pixel per logical unit, and drawImage() paints them at
        // their logical size, so the layout is measured in that.
        const QSize size = renderings[i].image.deviceIndependentSize().toSize();
        columnWidth = std::max(columnWidth, size.width());
        // Index 0 opens the first row, so last() below has an entry to work on.
        if (i % kColumns == 0)
            rowHeights.append(0);
        rowHeights.last() = std::max(rowHeights.last(), size.height() + kCaption);
    }
    int height = kGap;
    for (int row : rowHeights)
        height += row + kGap;
    // Three columns need four gaps: with a widest picture of 400 this gives 24 + 3 * 424 = 1296.
    QImage sheet(kGap + kColumns * (columnWidth + kGap), height, QImage::Format_RGB32);
    sheet.fill(QColor(0x6b, 0x72, 0x80));
    QPainter painter(&sheet);
    painter.setPen(Qt::white);
    int y = kGap;
    for (qsizetype i = 0; i < renderings.size(); ++i) {
        const int column = int(i % kColumns);
        const int x = kGap + column * (columnWidth + kGap);
        painter.drawText(QRect(x, y, columnWidth, kCaption), Qt::AlignLeft | Qt::AlignTop, renderings[i].name);
        painter.drawImage(QPoint(x, y + kCaption), renderings[i].image);
        // Moves down after a full row or after the last picture, which may leave its row partly
        // empty.
        if (column == kColumns - 1 || i == renderings.size() - 1)
            y += rowHeights[int(i / kColumns)] + kGap;
    }
    painter.end();
    if (!sheet.save(path)) {
        std::fprintf(stderr, "vantoro-render: could not write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Must come before the QApplication, whose constructor loads the platform plugin. It replaces
    // a value set by the caller, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // Refusing a leading dash makes something like --help print the usage instead of creating a
    // folder of that name.
    if (arguments.size() != 2 || arguments[1].startsWith(QLatin1Char('-'))) {
        std::fputs("Usage: vantoro-render FOLDER | SHEET.png\nWrites the setup window in each state, the dialogs, the "
                   "About box, the menu and the tray icon as PNG files into FOLDER, or all of them on one sheet.\n",
            stderr);
        return 2;
    }
    const QList<windowscenes::Rendering> renderings = windowscenes::renderAll();
    // The suffix alone decides, in any letter case: out.PNG becomes a sheet, out becomes a folder.
    if (arguments[1].endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return writeSheet(renderings, arguments[1]);
    return writeFiles(renderings, QDir(arguments[1]));
}
