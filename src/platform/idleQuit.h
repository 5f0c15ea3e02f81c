// For the start-up benchmark (bench/startup_bench.py): with MV_QUIT_WHEN_IDLE
// set, a program ends at the first moment its event loop has nothing left to
// do once its windows have painted, and prints that moment (the steady
// clock, in nanoseconds) as "idle N". Header only, so that a bare Qt program
// can use the same rule without linking anything of ours.
#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <chrono>
#include <cstdio>

namespace platform {

inline void quitAtFirstIdleWhenAsked() {
    if (!qEnvironmentVariableIsSet("MV_QUIT_WHEN_IDLE")) return;
    struct PaintWatch final : QObject {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) painted = true;
            return false;
        }
    };
    auto* watch = new PaintWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, watch, [watch] {
        if (!watch->painted) return;
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("idle %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
        std::fflush(stdout);
        qApp->removeEventFilter(watch);
        QObject::disconnect(QAbstractEventDispatcher::instance(), nullptr, watch, nullptr);
        QCoreApplication::quit();
    });
}

}  // namespace platform
