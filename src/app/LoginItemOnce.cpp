#include "app/LoginItemOnce.h"

namespace app {

namespace {

const QString kLoginItemSet = QStringLiteral("loginItemSet");

} // namespace

void registerLoginItemOnce(QSettings& settings, platform::LoginItem& loginItem)
{
    const QVariant stored = settings.value(kLoginItemSet);
    // The INI file keeps booleans as text.
    if (stored.toString() == QLatin1String("true"))
        return;
    settings.setValue(kLoginItemSet, true);
    settings.sync();
    loginItem.setEnabled(true);
}

} // namespace app
