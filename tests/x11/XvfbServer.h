#pragma once

#include <QProcess>
#include <QSize>
#include <QStringList>

#include <memory>
#include <vector>

// A private X server for one test: Xvfb on a free display number with
// Composite, kept from resetting when its last client leaves (a reset would
// forget the monitors a test set up). DISPLAY points at it while it lives.
class XvfbServer {
public:
    // `depth` is the screen's: 24 (32 bits a pixel on Xvfb) or 16.
    explicit XvfbServer(QSize size = QSize(1920, 1080), int depth = 24);
    ~XvfbServer();

    bool running() const { return !display_.isEmpty(); }
    const QString& display() const { return display_; }
    // Runs an X client to its end; its exit code (-1 when it could not run).
    int run(const QString& program, const QStringList& arguments);
    // Starts an X client that lives as long as the server (a compositing manager).
    bool startClient(const QString& program, const QStringList& arguments);
    // The server goes away, as when a session ends under a running host.
    void kill();
    // For benchmarks that count what the server and its clients spend.
    qint64 processId() const { return server_.processId(); }
    // The process of the client started from `program`; 0 when there is none.
    qint64 clientProcessId(const QString& program) const;

private:
    QProcess server_;
    std::vector<std::unique_ptr<QProcess>> clients_;
    QString display_;
    QByteArray previousDisplay_;
};
