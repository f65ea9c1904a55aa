#include "HostProcess.h"
#include "TestRegistry.h"
#include "XvfbServer.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs an X client to its end and returns what it printed.
QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(5000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The host's windows on screen named "Vantoro" (the icon and the menu), with
// their place on the root window.
QList<QRect> shownVantoroWindows(qint64 pid)
{
    QList<QRect> windows;
    const QString found
        = output(QStringLiteral("xdotool"), { "search", "--onlyvisible", "--pid", QString::number(pid), "--name", "" });
    for (const QString& window : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (output(QStringLiteral("xdotool"), { "getwindowname", window }) != QLatin1String("Vantoro"))
            continue;
        const QString shell = output(QStringLiteral("xdotool"), { "getwindowgeometry", "--shell", window });
        const QRegularExpressionMatch m
            = QRegularExpression("X=(-?\\d+)\nY=(-?\\d+)\nWIDTH=(\\d+)\nHEIGHT=(\\d+)").match(shell);
        if (m.hasMatch())
            windows.append(
                QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt()));
    }
    return windows;
}

} // namespace

class TrayX11Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A panel that starts after the host still gets its icon, and a right
    // click on the icon opens the status menu.
    void aTrayThatStartsLaterGetsTheIconAndItsMenu()
    {
        XvfbServer server(QSize(1024, 600));
        QVERIFY(server.running());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        HostProcess host({}, environment);
        QVERIFY(host.started());
        QTest::qWait(1500);
        QCOMPARE(shownVantoroWindows(host.processId()), QList<QRect>());

        QVERIFY(server.startClient(QStringLiteral("trayer"),
            { "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "28" }));
        QList<QRect> icon;
        QDeadlineTimer deadline(15000);
        while ((icon = shownVantoroWindows(host.processId())).isEmpty() && !deadline.hasExpired())
            QTest::qWait(200);
        QCOMPARE(icon.size(), 1);
        QVERIFY(icon.first().width() <= 64 && icon.first().height() <= 64);

        const QPoint centre = icon.first().center();
        QCOMPARE(server.run(QStringLiteral("xdotool"),
                     { "mousemove", QString::number(centre.x()), QString::number(centre.y()) }),
            0);
        QCOMPARE(server.run(QStringLiteral("xdotool"), { "click", "3" }), 0);
        // The menu: a popup far larger than the icon.
        QTRY_VERIFY_WITH_TIMEOUT(shownVantoroWindows(host.processId()).size() == 2, 5000);
        const QList<QRect> shown = shownVantoroWindows(host.processId());
        QVERIFY(shown.first().width() > 150 || shown.last().width() > 150);
        const QString shot = qEnvironmentVariable("VANTORO_TRAY_SHOT");
        if (!shot.isEmpty()) {
            QTest::qWait(700); // the menu paints after it maps
            server.run(QStringLiteral("import"), { "-window", "root", shot });
        }

        QVERIFY(host.ends());
    }
};

VANTORO_TEST(TrayX11Test, QGuiApplication)
#include "tray_x11_test.moc"
