/*
 * Turns permission states into the words of the setup window. Each row function starts from a
 * fixed title and reason, and its switch adds what is wrong and, where a press can help, a button
 * label. A detail or button left empty makes the row view hide that part. Nothing is stored, so
 * each refresh builds its texts anew.
 */
#include "ui/setup/SetupTexts.h"

#include "core/PersonWords.h"

namespace ui::setup_texts {

QString title(bool bothGranted)
{
    return bothGranted ? QStringLiteral("Vantoro is ready") : QStringLiteral("Set up Vantoro");
}

QString subtitle(bool bothGranted)
{
    // Both sentences carry the %computer mark, so both go through forPerson.
    return core::words::forPerson(bothGranted
            ? QStringLiteral("Your clone can now work on this %computer when you ask it to.")
            : QStringLiteral("Your clone needs two permissions to work on this %computer. Turn on each one below."));
}

PermissionRow accessibilityRow(platform::AccessibilityAccess access)
{
    PermissionRow row { QStringLiteral("Accessibility"), QStringLiteral("To click and type for you."), {}, {} };
    // There is no default branch, so a compiler can warn about a state that is not handled; such a
    // state would show as missing without saying why.
    switch (access) {
    case platform::AccessibilityAccess::granted:
        break;
    case platform::AccessibilityAccess::toolkitOff:
        row.detail = QStringLiteral("Apps that were already open may need a restart to show their controls.");
        row.button = QStringLiteral("Turn On");
        break;
    // No button here: the remedy is an installation and a new login.
    case platform::AccessibilityAccess::noBus:
        row.detail = QStringLiteral("The accessibility service isn't running. Install at-spi2-core, then log in "
                                    "again.");
        break;
    }
    return row;
}

PermissionRow screenRow(platform::ScreenAccess access)
{
    PermissionRow row { QStringLiteral("Screen Recording"), QStringLiteral("To see the screen while it works."), {},
        {} };
    // None of these states sets a button. One added here would also need a connection in
    // SetupWidget, which wires up only the other two rows.
    switch (access) {
    case platform::ScreenAccess::granted:
        break;
    case platform::ScreenAccess::otherSession:
        row.detail = QStringLiteral(
            "Vantoro works in an X11 session or in GNOME on Wayland: log out and choose one of them at login.");
        break;
    case platform::ScreenAccess::grabFails:
        row.detail = QStringLiteral("Vantoro can't read this display. Try restarting Vantoro.");
        break;
    }
    return row;
}

PermissionRow overlaysRow(platform::OverlayAccess access)
{
    PermissionRow row { QStringLiteral("GNOME Shell Extension"), QStringLiteral("To show you what it's doing."), {},
        {} };
    // Begins with a space because it is appended directly to a finished sentence.
    const QString onlySign = QStringLiteral(" Until then, GNOME's screen-sharing indicator is the only sign that "
                                            "Vantoro is working.");
    switch (access) {
    // Both leave the detail empty; for notNeeded the window hides the whole row.
    case platform::OverlayAccess::notNeeded:
    case platform::OverlayAccess::granted:
        break;
    case platform::OverlayAccess::extensionOff:
        // The only extension state that a press can change, so the only one with a button.
        row.detail = QStringLiteral("The Vantoro extension is installed but off.") + onlySign;
        row.button = QStringLiteral("Turn On");
        break;
    case platform::OverlayAccess::extensionMissing:
        row.detail
            = QStringLiteral("GNOME Shell loads new extensions at login: log out and back in, then open Vantoro again.")
            + onlySign;
        break;
    case platform::OverlayAccess::extensionFailed:
        row.detail = QStringLiteral("GNOME Shell couldn't run the Vantoro extension: it may not support this GNOME "
                                    "version.")
            + onlySign;
        break;
    }
    return row;
}

QString allowed()
{
    return QStringLiteral("Allowed");
}

QString hint()
{
    return QStringLiteral("Turned it on and it still isn't ticked? Log out and back in, then open Vantoro again.");
}

QString restartLink()
{
    return QStringLiteral("Turned it on? Restart Vantoro");
}

QString closeButton(bool bothGranted)
{
    // SetupWidget picks the button's key by the same flag: Return for Done, Escape for Later.
    return bothGranted ? QStringLiteral("Done") : QStringLiteral("Later");
}

} // namespace ui::setup_texts
