#include "ReferenceImage.h"
#include "TestRegistry.h"
#include "WindowScenes.h"

#include <QtTest>

// The host's own windows (setup window, dialogs, About box, menu, tray icon)
// drawn offscreen against reference pictures.
// VANTORO_UPDATE_REFERENCES=1 writes the references instead of comparing.
class WindowRenderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matchesTheReference()
    {
        for (const windowscenes::Rendering& rendering : windowscenes::renderAll()) {
            QString why;
            QVERIFY2(matchesReference(rendering.image.convertToFormat(QImage::Format_ARGB32),
                         QStringLiteral(VANTORO_REFERENCES "/windows/%1.png").arg(rendering.name), &why),
                qPrintable(rendering.name + QStringLiteral(": ") + why));
        }
    }
};

VANTORO_TEST(WindowRenderTest, QApplication)
#include "window_render_test.moc"
