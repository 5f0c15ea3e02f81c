// Whether a window the program placed lies wholly on its screen.
#pragma once

#include <QRect>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

// The window's frame (title bar and borders included) lies within the
// available area of its screen.
inline void expectWithinScreen(QWidget* window, const char* what) {
    ASSERT_NE(window, nullptr) << what;
    ASSERT_TRUE(window->isVisible()) << what;
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << what << ": frame " << frame.x() << "," << frame.y() << " " << frame.width()
                                      << "x" << frame.height() << " on " << area.width() << "x" << area.height();
}
