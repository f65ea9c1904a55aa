/*
 * Checks two pure functions that turn desktop settings into the host's own terms, each with a
 * table of inputs and expected results. One maps the extension's reported state to an overlay
 * access value, the other picks a keyboard layout from the configured and the recently used input
 * sources. No running desktop is needed, since the answers are built by hand.
 */
#include "OptionalMetaTypes.h"
#include "TestRegistry.h"
#include "platform/gnome/GnomeKeyboardLayout.h"
#include "platform/gnome/GnomePermissions.h"

#include <QtTest>

// Lets the optional map travel through a QTest column and QFETCH, which go by Qt's metatype
// system. The macro belongs at global scope, ahead of the first use.
Q_DECLARE_METATYPE(std::optional<QVariantMap>)

// What GNOME's answers mean to the host: the extension's state as GNOME Shell
// reports it, and the keyboard layout among the person's input sources.
class GnomeAnswersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theExtensionsState_data()
    {
        QTest::addColumn<std::optional<QVariantMap>>("info");
        QTest::addColumn<int>("access");
        // Wraps a value the way an answer carries it, as a map with a "state" entry; the numeric
        // states are passed as doubles.
        const auto state = [](QVariant value) {
            return std::optional<QVariantMap>(QVariantMap { { "state", value } });
        };
        QTest::newRow("enabled") << state(1.0) << int(platform::OverlayAccess::granted);
        QTest::newRow("disabled") << state(2.0) << int(platform::OverlayAccess::extensionOff);
        QTest::newRow("initialized, never enabled") << state(6.0) << int(platform::OverlayAccess::extensionOff);
        QTest::newRow("error") << state(3.0) << int(platform::OverlayAccess::extensionFailed);
        QTest::newRow("out of date") << state(4.0) << int(platform::OverlayAccess::extensionFailed);
        // An uninstalled extension, a map without a state, a state that is no number and no answer
        // at all end in the same result, extensionMissing, so a caller never gets an error to
        // handle separately.
        QTest::newRow("uninstalled") << state(99.0) << int(platform::OverlayAccess::extensionMissing);
        QTest::newRow("unknown to the Shell")
            << std::optional<QVariantMap>(QVariantMap {}) << int(platform::OverlayAccess::extensionMissing);
        QTest::newRow("not a number") << state(QStringLiteral("on")) << int(platform::OverlayAccess::extensionMissing);
        QTest::newRow("no Shell") << std::optional<QVariantMap>() << int(platform::OverlayAccess::extensionMissing);
    }
    void theExtensionsState()
    {
        QFETCH(std::optional<QVariantMap>, info);
        QFETCH(int, access);
        QCOMPARE(int(platform::gnome::overlayAccessFrom(info)), access);
    }

    void theLayoutInUse_data()
    {
        QTest::addColumn<QList<QStringList>>("sources");
        QTest::addColumn<QList<QStringList>>("recent");
        QTest::addColumn<std::optional<QString>>("layout");
        const QStringList us { "xkb", "us" };
        const QStringList german { "xkb", "de+nodeadkeys" };
        const QStringList pinyin { "ibus", "libpinyin" };
        // The recent list outranks the configured order: us is configured first, yet german was
        // used last and wins. The id comes back whole, variant included.
        QTest::newRow("the most recent") << QList { us, german } << QList { german, us }
                                         << std::optional<QString>("de+nodeadkeys");
        // With no recent sources the first configured one counts.
        QTest::newRow("none used yet") << QList { german, us } << QList<QStringList> {}
                                       << std::optional<QString>("de+nodeadkeys");
        // Entries of type ibus name an input method, not a layout, so they are passed over for the
        // next xkb entry; if there is none, the result is empty.
        QTest::newRow("an input method in front")
            << QList { pinyin, us } << QList { pinyin, us } << std::optional<QString>("us");
        QTest::newRow("only input methods")
            << QList<QStringList> { pinyin } << QList<QStringList> { pinyin } << std::optional<QString>();
    }
    void theLayoutInUse()
    {
        QFETCH(QList<QStringList>, sources);
        QFETCH(QList<QStringList>, recent);
        QFETCH(std::optional<QString>, layout);
        QCOMPARE(platform::gnome::currentXkbSource(sources, recent), layout);
    }
};

VANTORO_TEST(GnomeAnswersTest, QCoreApplication)
#include "gnome_answers_test.moc"
