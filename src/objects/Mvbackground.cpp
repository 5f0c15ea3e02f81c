#include "Mvbackground.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "../shared/Mvutils.h"
#include "../shared/mediaPairs.h"
#include "QuestionHost.h"

std::vector<QPoint> backgroundTilePositions(int placement, int w, int h, int clientWidth, int clientHeight) {
    switch (placement) {
    case 1:
        return {QPoint(0, 0)};
    case 2:
        return {QPoint(clientWidth - w, 0)};
    case 3:
        return {QPoint(0, clientHeight - h)};
    case 4:
        return {QPoint(clientWidth - w, clientHeight - h)};
    case 5: {
        std::vector<QPoint> tiles;
        if (w < 1 || h < 1) return tiles;
        // Both ends included: the last column and row may be cut by the edge.
        for (int i = 0; i <= clientWidth / w; ++i)
            for (int j = 0; j <= clientHeight / h; ++j) tiles.emplace_back(i * w, j * h);
        return tiles;
    }
    default:
        return {QPoint((clientWidth - w) / 2, (clientHeight - h) / 2)};
    }
}

mvBackground::mvBackground(QuestionHost& window, int step) : form(window.surface()), placement(0) {
    host = &window;
    parent = form;
    markup = templateMarkup;
    currentStep = step;
    createdAtStep = step;
    snapshotStep = 0;
}

mvBackground::~mvBackground() = default;

void mvBackground::destroyControls() { image.reset(); }

void mvBackground::buildControls(std::uint8_t mode) {
    playMode = mode;
    destroyControls();
    host->showQuestionPage(host->questionSettings() + markup);
    placement = getTagInt(markup, "bgPosition", 0);
    const std::string file = resolveMediaTags(markup, "bgFilePathAbs", "bgFilePathRel", host->questionFilePath());
    if (!file.empty()) {
        image = std::make_unique<QPixmap>();
        loadPictureFile(*image, file);
        // The web test places the picture from these. Written once per
        // picture read, and only when they change, so that saving an
        // unchanged question gives the same file however often it was drawn.
        const std::string width = std::to_string(image->width());
        const std::string height = std::to_string(image->height());
        if (getTag(markup, "bgWidth") != width) markup = setTag(markup, "bgWidth", width);
        if (getTag(markup, "bgHeight") != height) markup = setTag(markup, "bgHeight", height);
    }
    if (QWidget* surface = host->surface()) surface->update();
}

std::string mvBackground::writeMarkup() {
    if (!alive) return {};
    markup = refreshRelativeTags(markup, mediaPairsOfKind(MediaBlockKind::background), host->questionFilePath());
    return "<mvBackground>" + markup + "</mvBackground>\r\n";
}

void mvBackground::changeSetting(const std::string& name, const std::string& value) {
    if (getTag(markup, name).empty()) return;
    setTagUndoable(name, value);
    buildControls(playMode);
}

void mvBackground::setTagUndoable(const std::string& name, const std::string& value) {
    if (value.empty() || value == getTag(markup, name)) return;
    std::string label = "undefined";
    if (name == "bgFilePathAbs")
        label = host->uiText(80);
    else if (name == "bgPosition")
        label = host->uiText(82);
    saveSnapshot();
    host->addHistoryStep(snapshotStep, label);
    markup = setTag(markup, name, value);
}

void mvBackground::gotoStep(int n) {
    // The window rebuilds the background with the other objects afterwards.
    if (!gotoStepBase(n)) destroyControls();
}

void mvBackground::truncateRedo() { dropRedo(true); }

void mvBackground::paint(QPainter& painter) {
    if (!image) return;
    const int w = image->width();
    const int h = image->height();
    if (w < 1 || h < 1) return;
    // The client area is the outer size less the window's frame and title bar.
    const int clientWidth = host->outerWidth() - 6;
    const int clientHeight = host->outerHeight() - 25;
    for (const QPoint& at : backgroundTilePositions(placement, w, h, clientWidth, clientHeight))
        painter.drawPixmap(at, *image);
}
