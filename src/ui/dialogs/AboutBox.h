#pragma once

#include <QMessageBox>

#include <memory>

namespace ui {

// The About window: name, version and credits. One at a time, never modal.
class AboutBox {
public:
    static QString credits();
    void show();
    // Made on first use.
    QMessageBox& box();

private:
    std::unique_ptr<QMessageBox> box_;
};

} // namespace ui
