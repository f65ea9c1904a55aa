#include "FuzzQt.h"

#include <QGuiApplication>

namespace fuzz {

void startQt()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VANTORO_PLATFORM", "fake");
    // Millions of inputs would otherwise print millions of warnings.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static int argc = 1;
    static char name[] = "vantoro-fuzz";
    static char* argv[] = { name, nullptr };
    static QGuiApplication application(argc, argv);
}

bool spin(const std::function<bool()>& done, int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        if (done())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

} // namespace fuzz
