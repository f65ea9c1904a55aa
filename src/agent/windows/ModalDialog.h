#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace agent {

// What a yes/no confirmation shows: a title, an explanation, optionally a
// command to read, and the two button words.
struct ConfirmRequest {
    QString title;
    QString info;
    std::optional<QString> command;
    QString yes;
    QString no;
    bool noIsDefault = true;
};

// One confirmation dialog on screen. It reports `finished` once: 0 for the
// first button, 1 for the second, -1 when it was ended without a choice.
class ModalDialog : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void open() = 0;
    virtual void abort() = 0;

Q_SIGNALS:
    void finished(int button);
};

class ModalDialogFactory {
public:
    virtual ~ModalDialogFactory() = default;
    virtual std::unique_ptr<ModalDialog> create(const ConfirmRequest& request) = 0;
};

} // namespace agent
