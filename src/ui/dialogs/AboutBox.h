#pragma once

#include <QDialog>

#include <memory>

namespace ui {

// The About window: name, version and credits. One at a time, never modal.
class AboutBox {
public:
    static QString credits();
    void show();
    // Made on first use.
    QDialog& window();

private:
    std::unique_ptr<QDialog> window_;
};

} // namespace ui
