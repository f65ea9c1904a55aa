#include "ui/glow/GlowPanel.h"

#include <QGuiApplication>
#include <QScreen>

namespace ui {

GlowPanel::GlowPanel(platform::Workspace& workspace)
    : QWidget(nullptr,
        Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::WindowTransparentForInput
            | Qt::WindowDoesNotAcceptFocus)
    , workspace_(workspace)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowOpacity(0);
}

std::optional<QRectF> GlowPanel::mainScreenFrame() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return QRectF(screen->geometry());
}

void GlowPanel::showOn(const QRectF& frame)
{
    setGeometry(frame.toRect());
    if (!workspace_.composites())
        return;
    show();
    raise();
}

void GlowPanel::takeOffScreen()
{
    hide();
}

void GlowPanel::setAlpha(double alpha)
{
    alpha_ = alpha;
    setWindowOpacity(alpha);
}

void GlowPanel::fadeTo(double alpha, double seconds, std::function<void()> done)
{
    // A newer fade replaces the running one; the older one's caller still hears of its end.
    if (fade_)
        fade_->stop();
    if (auto replaced = std::exchange(fadeDone_, std::move(done)))
        replaced();
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(int(seconds * 1000));
    animation->setStartValue(alpha_);
    animation->setEndValue(alpha);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setAlpha(value.toDouble()); });
    connect(animation, &QVariantAnimation::finished, this, [this, animation, alpha] {
        setAlpha(alpha);
        if (fade_ == animation) {
            if (auto finished = std::exchange(fadeDone_, {}))
                finished();
        }
    });
    fade_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

std::optional<quint32> GlowPanel::windowNumber() const
{
    if (!isVisible())
        return std::nullopt;
    return quint32(winId());
}

} // namespace ui
