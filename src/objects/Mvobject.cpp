#include "Mvobject.h"

#include <QDateTime>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QThread>
#include <QWidget>
#include <filesystem>
#include <optional>
#include <random>
#include <utility>

#include "../platform/Texts.h"
#include "../shared/Mvutils.h"
#include "QuestionHost.h"

namespace {

// One generator for every id the program makes, seeded once. Reseeding from
// the clock would give every object made within the same second the same
// number.
std::mt19937& idGenerator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// The outline an attention effect draws: clear inside, so the object under
// it stays visible, and no obstacle to the mouse.
class HighlightOutline : public QWidget {
public:
    HighlightOutline(QWidget* parent, QColor colour) : QWidget(parent), colour(colour) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    int penWidth = 2;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // The pen is drawn inside the bounds, as the object frames draw theirs.
        const qreal half = penWidth / 2.0;
        painter.drawRect(QRectF(half, half, width() - penWidth, height() - penWidth));
    }

private:
    QColor colour;
};

void playHighlight(QWidget* parent, QColor colour, const std::vector<HighlightFrame>& frames) {
    if (!parent) return;
    HighlightOutline outline(parent, colour);
    outline.raise();
    outline.show();
    for (const HighlightFrame& frame : frames) {
        outline.setGeometry(frame.bounds);
        outline.penWidth = frame.penWidth;
        // Paint now: the effect holds the event loop, so a scheduled update
        // would only show once the effect is over.
        outline.repaint();
        if (mvObject::highlightWait) mvObject::highlightWait(frame.waitMs);
    }
}

void addBlinks(std::vector<HighlightFrame>& frames, QRect bounds) {
    for (int blink = 0; blink < 3; ++blink) {
        frames.push_back({bounds, 4, 40});
        frames.push_back({bounds, 1, 40});
    }
}

}  // namespace

std::vector<HighlightFrame> zoomInFrames(int left, int top, int width, int height) {
    std::vector<HighlightFrame> frames;
    for (int i = 0; i < 30; ++i)
        frames.push_back({QRect(left - 30 + i, top - 30 + i, width + 60 - 2 * i, height + 60 - 2 * i), 2, 10});
    addBlinks(frames, frames.back().bounds);
    return frames;
}

std::vector<HighlightFrame> zoomOutFrames(int left, int top, int width, int height) {
    std::vector<HighlightFrame> frames;
    addBlinks(frames, QRect(left, top, width, height));
    // The pen keeps the width the last blink left it with.
    for (int i = 0; i < 30; ++i)
        frames.push_back({QRect(left - i, top - i, width + 2 * i, height + 2 * i), 1, 10});
    return frames;
}

std::function<void(int)> mvObject::highlightWait = [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); };

mvObject::mvObject()
    : selected(false),
      alive(true),
      playMode(0),
      createdAtStep(-1),
      deletedAtStep(neverDeleted),
      currentStep(0),
      snapshotStep(0),
      locked(0),
      parent(nullptr) {
    for (int& step : undoSteps) step = -1;
}

mvObject::~mvObject() = default;

void mvObject::saveSnapshot() {
    snapshotStep = currentStep + 1;
    keepSnapshotAt(currentStep);
}

void mvObject::saveSnapshotForCommandStep() { keepSnapshotAt(currentStep - 1); }

void mvObject::keepSnapshotAt(int at) {
    // A slot of this step holds what the object was before its first change
    // of the step that follows; a later change within the same step must not
    // replace it, or undoing the step would stop half-way.
    for (const int step : undoSteps)
        if (step == at) return;
    int slot = -1;
    // The oldest snapshot gives way; empty slots (-1) are the oldest of all.
    for (int i = 0; i < ringSize; ++i)
        if (undoSteps[i] < at && (slot < 0 || undoSteps[i] < undoSteps[slot])) slot = i;
    if (slot < 0) slot = ringSize - 1;
    undoTexts[slot] = markup;
    undoSteps[slot] = at;
}

void mvObject::dropRedo(bool keepCurrentStepSlot) {
    for (int i = 0; i < ringSize; ++i) {
        const bool redo = keepCurrentStepSlot ? undoSteps[i] > currentStep : undoSteps[i] >= currentStep;
        if (redo) {
            undoTexts[i].clear();
            undoSteps[i] = -1;
        }
    }
    if (alive) deletedAtStep = neverDeleted;
    // An object whose creation was undone would otherwise come back on a
    // later redo to its creation step number, although the command that made
    // it belongs to the branch the new step has just replaced. It is retired
    // instead: it never exists again, and the window frees it.
    if (createdAtStep > currentStep) {
        retired = true;
        alive = false;
        selected = false;
    }
}

void mvObject::truncateRedo() {
    // A selected object has just saved its snapshot for the step being
    // recorded, under the current step; that one must survive.
    dropRedo(selected);
}

bool mvObject::gotoStepBase(int n) {
    if (retired || n < createdAtStep || n >= deletedAtStep) {
        selected = false;
        alive = false;
        return false;
    }
    alive = true;
    for (int i = 0; i < ringSize; ++i)
        if (undoSteps[i] == n) {
            // The slot now holds the state to come back to at the step we leave.
            std::swap(markup, undoTexts[i]);
            undoSteps[i] = currentStep;
            break;
        }
    return true;
}

std::string mvObject::makeId(std::string_view kindWord) const {
    const std::string time = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")).toStdString();
    std::uniform_int_distribution<int> number(0, 999998);
    for (;;) {
        std::string id(kindWord);
        id += time;
        id += std::to_string(number(idGenerator()));
        if (!host || !host->idInUse(id)) return id;
    }
}

void mvObject::zoomInHighlight(int left, int top, int width, int height, QWidget* parent) {
    playHighlight(parent, Qt::red, zoomInFrames(left, top, width, height));
}

void mvObject::zoomOutHighlight(int left, int top, int width, int height, QWidget* parent) {
    playHighlight(parent, Qt::blue, zoomOutFrames(left, top, width, height));
}

bool mvObject::pictureTooLarge(const std::string& path) {
    QImageReader reader(platform::fromStoredPath(path));
    const QSize size = reader.size();
    if (!size.isValid()) return false;
    // The pixels as the decoder will hold them; a kind it does not name in
    // its header is taken at the widest, four bytes a pixel.
    const QImage::Format format = reader.imageFormat();
    const qint64 bitsPerPixel = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytes = qint64(size.width()) * size.height() * bitsPerPixel / 8;
    return bytes > qint64(pictureMemoryLimitMB) * 1024 * 1024;
}

// What one picture file gave while a SharedPictures lives: its pixels, or
// nothing when it gave none, as of its time of last change.
struct mvObject::SharedPictures::Read {
    std::filesystem::file_time_type changed;
    std::optional<QPixmap> picture;
};

namespace {

// The pictures read so far while a SharedPictures lives, else null.
std::unordered_map<std::string, mvObject::SharedPictures::Read>* sharedPictures = nullptr;

// The picture of the file in image; false (image untouched) when the file
// gives none we may show.
bool decodePictureFile(QPixmap& image, const std::string& path) {
    if (!fileExists(path) || !isMediaFileValid(path)) return false;
    const std::string extension = lowerExtension(path);
    if (extension != ".bmp" && extension != ".gif" && extension != ".jpg" && extension != ".jpeg") return false;
    // Judged from the header, before any pixel is decoded, so that a picture
    // we could never hold costs nothing to refuse.
    if (mvObject::pictureTooLarge(path)) return false;
    // Photographs from today's cameras are larger than the reader takes by
    // default; up to our own limit they are read whole.
    QImageReader::setAllocationLimit(mvObject::pictureMemoryLimitMB);
    QImageReader reader(platform::fromStoredPath(path));
    QImage picture;
    // A file we cannot decode leaves the image as it was, like a missing one.
    // The pixels are handed over rather than copied: a large picture is held
    // once.
    if (!reader.read(&picture)) return false;
    image = QPixmap::fromImage(std::move(picture));
    return true;
}

}  // namespace

mvObject::SharedPictures::SharedPictures() {
    if (sharedPictures) return;
    pictures = std::make_unique<std::unordered_map<std::string, Read>>();
    sharedPictures = pictures.get();
}

mvObject::SharedPictures::~SharedPictures() {
    if (pictures) sharedPictures = nullptr;
}

void mvObject::loadPictureFile(QPixmap& image, const std::string& path) {
    std::error_code error;
    const auto changed = sharedPictures ? std::filesystem::last_write_time(osPath(path), error)
                                        : std::filesystem::file_time_type();
    if (!sharedPictures || error) {
        decodePictureFile(image, path);
        return;
    }
    const auto known = sharedPictures->find(path);
    if (known != sharedPictures->end() && known->second.changed == changed) {
        if (known->second.picture) image = *known->second.picture;
        return;
    }
    QPixmap picture;
    const bool read = decodePictureFile(picture, path);
    (*sharedPictures)[path] = SharedPictures::Read{changed, read ? std::optional<QPixmap>(picture) : std::nullopt};
    if (read) image = picture;
}

int mvObject::pictureRefusalText(const std::string& path) {
    return pictureTooLarge(path) ? textPictureTooLarge : textPictureUnreadable;
}

int mvObject::loadPictureWithFallback(QPixmap& image, const std::string& absPath, const std::string& folder,
                                      const std::string& relPath) {
    if (isRootedPath(absPath) && fileExists(absPath)) {
        loadPictureFile(image, absPath);
        return 1;
    }
    // Without a folder (an untitled question) there is nothing to start from.
    if (!isRootedPath(folder)) return 0;
    const std::string candidate = folder + relPath;
    if (fileExists(candidate)) {
        loadPictureFile(image, candidate);
        return 1;
    }
    return 0;
}

void mvObject::drawUnreadablePicture(QPainter& painter, const QRect& bounds, const std::string& file) {
    painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    painter.drawRect(bounds.adjusted(0, 0, -1, -1));
    painter.drawLine(bounds.topLeft(), bounds.bottomRight());
    painter.drawLine(bounds.bottomLeft(), bounds.topRight());
    painter.setPen(Qt::darkGray);
    painter.drawText(bounds.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWrapAnywhere,
                     QString::fromStdString(cp1252ToUtf8(fileNameOfPath(file))));
}
