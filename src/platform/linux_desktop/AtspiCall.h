#pragma once

#include <atspi/atspi.h>

#include <QDeadlineTimer>
#include <QString>

#include <memory>

namespace platform::linux_desktop {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
// A reference libatspi handed us.
template <typename T> using AtspiRef = std::unique_ptr<T, GObjectUnref>;

// Takes a string libatspi allocated; nothing stays empty.
QString takeText(gchar* text);

// Connects this process to the accessibility bus once; false while there is
// none (a later call tries again).
bool atspiConnected();

// The time one query may take. libatspi's calls block until the application
// answers or the D-Bus timeout passes, so each call is given what is left of
// the query's time as its timeout, and none starts after the time is up.
class AtspiBudget {
public:
    explicit AtspiBudget(int milliseconds);

    // Call before each libatspi call that reaches an application; false when
    // the time is up (the query then answers with nothing).
    bool arm();
    bool spent() const { return spent_; }

private:
    QDeadlineTimer deadline_;
    bool spent_ = false;
};

} // namespace platform::linux_desktop
