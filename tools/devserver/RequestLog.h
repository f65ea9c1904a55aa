#pragma once

#include "HttpServer.h"

#include <QFile>

#include <memory>

namespace devserver {

// Appends each request it is given to a file as one JSON line: method, path,
// the Authorization header (as described by the caller, never the key), and
// the body, parsed when it is a JSON object.
class RequestLog {
public:
    // An empty path logs nothing.
    explicit RequestLog(const QString& path);

    bool ready() const { return !file_ || file_->isOpen(); }
    void write(const HttpRequest& request, const QString& authorization);

private:
    std::unique_ptr<QFile> file_;
};

} // namespace devserver
