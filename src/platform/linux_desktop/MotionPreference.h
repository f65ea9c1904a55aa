#pragma once

#include <QObject>

typedef struct _GSettings GSettings;

namespace platform::linux_desktop {

// The desktop's wish for less motion: GNOME's enable-animations switch, read
// through GSettings (in memory, no process per read) and followed as it changes.
// Without the schema, motion stays on.
class MotionPreference : public QObject {
    Q_OBJECT
public:
    explicit MotionPreference(QObject* parent = nullptr);
    ~MotionPreference() override;

    bool reduce() const { return reduce_; }

Q_SIGNALS:
    void changed(bool reduce);

private:
    static void onChanged(GSettings* settings, const char* key, void* self);

    GSettings* settings_ = nullptr;
    bool reduce_ = false;
};

} // namespace platform::linux_desktop
