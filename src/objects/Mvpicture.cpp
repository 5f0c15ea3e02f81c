#include "Mvpicture.h"

#include <QMouseEvent>
#include <QPainter>

#include "../shared/Mvutils.h"
#include "../shared/mediaPairs.h"
#include "DesignFrame.h"
#include "QuestionHost.h"

// ---------------------------------------------------------------------------
// PictureImage

PictureImage::PictureImage(QWidget* parent) : QWidget(parent) {
    // The rollover shows on the first move over the image, button or not.
    setMouseTracking(true);
}

void PictureImage::setDrawing(Drawing value) {
    if (how == value) return;
    how = value;
    update();
}

void PictureImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture.isNull()) {
        // A file that exists but could not be read, or (the design
        // placeholder) no picture found at all.
        mvObject::drawUnreadablePicture(painter, rect(), file);
        return;
    }
    switch (how) {
    case Drawing::atOwnSize:
        painter.drawPixmap(0, 0, picture);
        break;
    case Drawing::stretched:
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), picture);
        break;
    case Drawing::centred:
        painter.drawPixmap((width() - picture.width()) / 2, (height() - picture.height()) / 2, picture);
        break;
    }
}

void PictureImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) leftPressed = true;
    emit mousePressed();
}

void PictureImage::mouseMoveEvent(QMouseEvent*) { emit mouseMoved(); }

void PictureImage::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = leftPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) leftPressed = false;
    if (click) emit clicked();
    emit mouseReleased();
}

// ---------------------------------------------------------------------------
// mvPicture

namespace {

constexpr TagLabel pictureLabels[] = {
    {"PictureLeft", 196},         {"PictureTop", 196},         {"PictureWidth", 197},
    {"PictureHeight", 197},       {"PictureName", 198},        {"picFilePathAbs", 199},
    {"picOverFilePathAbs", 200},  {"picDownFilePathAbs", 201}, {"picPosition", 202},
    {"picAudioAbs", 203},         {"PictureLockPosition", 204}, {"PictureLayer", 205},
};

// Both build the picture again: a new placement is applied to the images
// there, and a new sound is looked for there.
constexpr std::string_view pictureLookTags[] = {"picPosition", "picAudioAbs"};

constexpr EditableKind pictureKind{
    .blockElement = "mvPicture",
    .idWord = "Picture",
    .nameTag = "PictureName",
    .nameText = 195,
    .leftTag = "PictureLeft",
    .topTag = "PictureTop",
    .widthTag = "PictureWidth",
    .heightTag = "PictureHeight",
    .lockTag = "PictureLockPosition",
    .lockWarning = "lock5",
    .layerTag = "PictureLayer",
    .page = 'p',
    .onFeedbackBoxes = true,
    .labels = pictureLabels,
    .lookTags = pictureLookTags,
    .defaultWidth = 20,
    .defaultHeight = 20,
    // A picture stored without its size still gets a frame the author can
    // take hold of.
    .frameDefaultWidth = 200,
    .frameDefaultHeight = 200,
};

constexpr MediaPair mainPair{"picFilePathAbs", "picFilePathRel"};
constexpr MediaPair overPair{"picOverFilePathAbs", "picOverFilePathRel"};
constexpr MediaPair downPair{"picDownFilePathAbs", "picDownFilePathRel"};
constexpr MediaPair soundPair{"picAudioAbs", "picAudioRel"};

// Placement modes.
constexpr int placeAtOwnSizeCut = 0;
constexpr int placeOwnSize = 1;
constexpr int placeStretched = 2;
constexpr int placeFirstOwnSizeThenStretched = 9;

}  // namespace

mvPicture::mvPicture(QuestionHost& window, QWidget* parent, int playMode, int step, const std::string& markup,
                     bool selected)
    : mvEditable(pictureKind, window, parent, playMode, step, markup, selected) {}

mvPicture::~mvPicture() {
    for (PictureImage* image : {mainImage, overImage, downImage, placeholder}) {
        if (!image) continue;
        image->disconnect();
        delete image;
    }
}

mvPicture* mvPicture::createNew(QuestionHost& window, QWidget* parent, int playMode, int step) {
    auto* picture = new mvPicture(window, parent, playMode, step, std::string(), false);
    picture->startFromTemplate(templateMarkup, false);
    return picture;
}

QWidget* mvPicture::visibleControl() const { return mainImage; }

void mvPicture::destroyVisibleControl() {
    retireWidget(mainImage);
    retireWidget(overImage);
    retireWidget(downImage);
    retireWidget(placeholder);
}

bool mvPicture::resolveMediaPair(const char* absTag, const char* relTag) {
    return !resolveMediaTags(markup, absTag, relTag, host->questionFilePath()).empty();
}

void mvPicture::setSizeTags(QSize size) {
    // Only a real change is written, so that building an unchanged picture
    // again leaves its markup exactly as it was.
    const std::string width = std::to_string(size.width());
    const std::string height = std::to_string(size.height());
    if (getTag(markup, "PictureWidth") != width) markup = setTag(markup, "PictureWidth", width);
    if (getTag(markup, "PictureHeight") != height) markup = setTag(markup, "PictureHeight", height);
}

void mvPicture::buildImage(PictureImage*& image, const char* absTag) {
    const std::string file = getTagText(markup, absTag);
    // Undo and redo bring back another file without choosing it: it is read
    // into a new image as a chosen one would be.
    if (image && image->file != file) retireWidget(image);
    if (!image) {
        image = new PictureImage(parent);
        forgetOnDestroy(image);
        // Read once: a file changed on disk shows when it is chosen again.
        image->file = file;
        loadPictureFile(image->picture, file);
        QObject::connect(image, &PictureImage::clicked, image, [this] { pictureClick(); });
        QObject::connect(image, &PictureImage::mouseMoved, image, [this] { pictureMouseMove(); });
        QObject::connect(image, &PictureImage::mousePressed, image, [this] { pictureMouseDown(); });
        QObject::connect(image, &PictureImage::mouseReleased, image, [this] { pictureMouseUp(); });
    } else if (image->parentWidget() != parent) {
        image->setParent(parent);
    }
    const QPoint at(getTagCoordinate(markup, "PictureLeft", 0), getTagCoordinate(markup, "PictureTop", 0));
    const QSize stored(getTagCoordinate(markup, "PictureWidth", pictureKind.defaultWidth),
                       getTagCoordinate(markup, "PictureHeight", pictureKind.defaultHeight));
    // A file we could not read keeps the stored size, so that its
    // placeholder stays in sight and within reach of the mouse.
    const bool unreadable = image->picture.isNull();
    const QSize own = unreadable ? stored : image->picture.size();
    switch (getTagInt(markup, "picPosition", 0)) {
    case placeAtOwnSizeCut:
        image->setGeometry(QRect(at, stored));
        image->setDrawing(PictureImage::Drawing::atOwnSize);
        break;
    case placeOwnSize:
        // Each image leaves its size in the tags, so the last one built wins.
        image->setGeometry(QRect(at, own));
        image->setDrawing(PictureImage::Drawing::atOwnSize);
        if (!unreadable) setSizeTags(own);
        break;
    case placeStretched:
        image->setGeometry(QRect(at, stored));
        image->setDrawing(PictureImage::Drawing::stretched);
        break;
    case placeFirstOwnSizeThenStretched:
        if (&image == &mainImage && !unreadable) {
            // Once only: from now on the picture is stretched to whatever
            // size the author gives it. The step that set the file covers it.
            image->setGeometry(QRect(at, own));
            image->setDrawing(PictureImage::Drawing::stretched);
            markup = setTag(markup, "picPosition", "2");
            setSizeTags(own);
            break;
        }
        [[fallthrough]];
    default:
        image->setGeometry(QRect(at, stored));
        image->setDrawing(PictureImage::Drawing::centred);
        break;
    }
    image->show();
    image->raise();
}

void mvPicture::buildVisibleControl() {
    soundPath = std::string(noFile);
    if (resolveMediaPair(soundPair.absTag, soundPair.relTag)) {
        const std::string sound = getTagText(markup, soundPair.absTag);
        if (isMediaFileValid(sound)) soundPath = sound;
    }
    const bool mainFound = resolveMediaPair(mainPair.absTag, mainPair.relTag);
    const bool overFound = resolveMediaPair(overPair.absTag, overPair.relTag);
    const bool downFound = resolveMediaPair(downPair.absTag, downPair.relTag);
    if (!mainFound) retireWidget(mainImage);
    if (!overFound) retireWidget(overImage);
    if (!downFound) retireWidget(downImage);
    // Stacked main, rollover, pressed: the pressed picture shows above the
    // rollover it is pressed on.
    if (mainFound) buildImage(mainImage, mainPair.absTag);
    if (overFound) {
        buildImage(overImage, overPair.absTag);
        overImage->hide();
    }
    if (downFound) {
        buildImage(downImage, downPair.absTag);
        downImage->hide();
    }
    // Without its main picture nothing would show where the picture lies:
    // the author could not find it, and it would still be saved and built.
    // While the question is tried nothing shows there.
    if (!playMode && !mainImage)
        buildPlaceholder();
    else
        retireWidget(placeholder);
}

void mvPicture::buildPlaceholder() {
    if (!placeholder) {
        placeholder = new PictureImage(parent);
        forgetOnDestroy(placeholder);
        // The frame over it takes the mouse; it only shows the place.
        placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else if (placeholder->parentWidget() != parent) {
        placeholder->setParent(parent);
    }
    // A file named but not found is named in it, as an unreadable one is.
    const std::string file = getTagText(markup, mainPair.absTag);
    placeholder->file = file == noFile ? std::string() : file;
    placeholder->update();
    // Where the frame lies, so the outline and the frame's match.
    placeholder->setGeometry(frameBoundsFromTags());
    placeholder->show();
    placeholder->raise();
}

void mvPicture::placeAt(int left, int top) {
    for (QWidget* widget : {static_cast<QWidget*>(mainImage), static_cast<QWidget*>(overImage),
                            static_cast<QWidget*>(downImage), static_cast<QWidget*>(placeholder),
                            static_cast<QWidget*>(frame)})
        if (widget) widget->move(left, top);
}

void mvPicture::resizeLive(int width, int height) {
    mvEditable::resizeLive(width, height);
    // The outline follows the frame; a picture takes its size at the commit.
    if (placeholder) placeholder->resize(width, height);
}

void mvPicture::applyBoundsTag(const std::string& name) {
    for (QWidget* widget : {static_cast<QWidget*>(mainImage), static_cast<QWidget*>(overImage),
                            static_cast<QWidget*>(downImage), static_cast<QWidget*>(placeholder),
                            static_cast<QWidget*>(frame)}) {
        if (!widget) continue;
        QRect bounds = widget->geometry();
        if (name == pictureKind.leftTag)
            bounds.moveLeft(getTagCoordinate(markup, pictureKind.leftTag, 0));
        else if (name == pictureKind.topTag)
            bounds.moveTop(getTagCoordinate(markup, pictureKind.topTag, 0));
        else if (name == pictureKind.widthTag)
            bounds.setWidth(getTagCoordinate(markup, pictureKind.widthTag, pictureKind.defaultWidth));
        else if (name == pictureKind.heightTag)
            bounds.setHeight(getTagCoordinate(markup, pictureKind.heightTag, pictureKind.defaultHeight));
        widget->setGeometry(bounds);
    }
}

void mvPicture::applyKindSetting(const std::string& name) {
    PictureImage** image = nullptr;
    const char* relTag = nullptr;
    if (name == mainPair.absTag) {
        image = &mainImage;
        relTag = mainPair.relTag;
    } else if (name == overPair.absTag) {
        image = &overImage;
        relTag = overPair.relTag;
    } else if (name == downPair.absTag) {
        image = &downImage;
        relTag = downPair.relTag;
    } else {
        return;
    }
    // A removed file leaves no relative path behind to be found again; part
    // of the step the removal recorded.
    if (getTagText(markup, name) == noFile) markup = setTag(markup, relTag, std::string(noFile));
    // The old picture stays in its image until the image goes. The build
    // re-applies the selection, which loads the page again: it names the
    // file now held, or none.
    retireWidget(*image);
    buildControls(playMode, -1);
    // Chosen or typed by the author: say at once when it cannot be shown.
    if (*image && (*image)->picture.isNull()) host->warnAuthor(pictureRefusalText((*image)->file), (*image)->file);
}

void mvPicture::raiseVisibleControls() {
    for (PictureImage* image : {placeholder, mainImage, overImage, downImage})
        if (image) image->raise();
}

void mvPicture::clearKindHover() {
    if (overImage) overImage->hide();
}

void mvPicture::refreshMediaTags() {
    markup = refreshRelativeTags(markup, mediaPairsOfKind(MediaBlockKind::picture), host->questionFilePath());
}

void mvPicture::pictureMouseMove() {
    // It stays until the pointer crosses the bare page (clearHover).
    if (overImage) overImage->show();
}

void mvPicture::pictureMouseDown() {
    if (downImage) downImage->show();
}

void mvPicture::pictureMouseUp() {
    if (downImage) downImage->hide();
}

void mvPicture::pictureClick() {
    // A picture without a sound leaves whatever plays playing.
    if (soundPath != noFile) host->playSoundFile(soundPath);
}
