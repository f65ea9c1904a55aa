/*
 * Serves the demo page from files compiled in as Qt resources. Each is read once, when its route
 * is added, and requests are answered from memory.
 */
#include "DemoPage.h"

#include <QFile>

namespace devserver {

namespace {

void serve(HttpServer& server, const QByteArray& path, const QString& resource, const QByteArray& contentType)
{
    QFile file(resource);
    file.open(QIODevice::ReadOnly);
    const QByteArray content = file.readAll();
    // The handler outlives this call, so it captures the content and its type by value; QByteArray
    // shares its data, which keeps that cheap.
    server.route("GET", path, [content, contentType](const HttpRequest&, std::shared_ptr<HttpResponder> responder) {
        responder->respond(HttpResponse { 200, contentType, content });
    });
}

} // namespace

void routeDemoPage(HttpServer& server)
{
    serve(server, "/", QStringLiteral(":/demo/index.html"), "text/html; charset=utf-8");
    serve(server, "/app/clone", QStringLiteral(":/demo/index.html"), "text/html; charset=utf-8");
    serve(server, "/demo.css", QStringLiteral(":/demo/demo.css"), "text/css; charset=utf-8");
    serve(server, "/demo.js", QStringLiteral(":/demo/demo.js"), "text/javascript; charset=utf-8");
}

} // namespace devserver
