#include "editor/advancedOptions.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QTabWidget>
#include <QToolBar>

#include "editor/ChildWin.h"
#include "editor/Main.h"
#include "editor/inspect.h"
#include "platform/Texts.h"

namespace advanced {

const std::vector<std::string>& mainWindowControls() {
    static const std::vector<std::string> names = {"DragButton", "DragCreate", "VideoCreate", "VideoButton"};
    return names;
}

const std::vector<std::string>& inspectorControls() {
    static const std::vector<std::string> names = {
        // The question page.
        "SelectionsMaxLabel", "numSelections", "ImageLabel", "bgImageFilePanel", "bgImagePositionLabel", "bgPosition",
        "TickGraphicLabel", "TickGraphicPanel", "CrossGraphicLabel", "CrossGraphicPanel", "SoundLabel",
        "QuestionSoundFilePanel",
        // The text and shape pages.
        "TextLayerLabel", "TextLayer", "ShapeLayerLabel", "ShapeLayer",
        // The picture page.
        "PictureOverLabel", "PictureOverFileNamePanel", "PictureDownLabel", "PictureDownFileNamePanel",
        "PicturePositionLabel", "picPosition", "PictureSoundLabel", "PictureSoundFilePanel", "PictureLayerLabel",
        "PictureLayer",
        // The answer field page.
        "FieldUserRange", "EditRestrictionLabel", "FieldEditRestriction",
        // The button page.
        "ButtonCustomImages", "ButtonLayerLabel", "ButtonLayer", "ButtonSound1Label", "ButtonSound1Panel",
        "ButtonSound2Label", "ButtonSound2Panel", "ButtonSound3Label", "ButtonSound3Panel",
        // The grid.
        "gridColourLabel", "gridColour", "AlignGridWidthLabel", "xSnap", "AlignGridHeightLabel", "ySnap"};
    return names;
}

const std::vector<std::string>& inspectorTabs() {
    static const std::vector<std::string> names = {"VideoTab", "FeedbackTab", "DragTab"};
    return names;
}

int pictureFileCaption(bool shown) { return shown ? 67 : 68; }

}  // namespace advanced

void showNamedControls(QWidget* root, const std::vector<std::string>& names, bool shown) {
    for (const std::string& name : names) {
        QObject* control = root->findChild<QObject*>(QString::fromStdString(name));
        if (auto* action = qobject_cast<QAction*>(control)) {
            action->setVisible(shown);
        } else if (auto* widget = qobject_cast<QWidget*>(control)) {
            // A toolbar shows its widgets through their actions only.
            auto* bar = qobject_cast<QToolBar*>(widget->parentWidget());
            QAction* place = nullptr;
            if (bar)
                for (QAction* a : bar->actions())
                    if (bar->widgetForAction(a) == widget) place = a;
            if (!place) {
                widget->setVisible(shown);
                continue;
            }
            place->setVisible(shown);
            // The toolbar places its buttons as it lays itself out: done at
            // once, the button shows as its action does.
            bar->layout()->activate();
        }
    }
}

void showAdvancedTabs(QTabWidget* pages, bool shown) {
    const int before = pages->currentIndex();
    for (const std::string& name : advanced::inspectorTabs())
        if (auto* page = pages->findChild<QWidget*>(QString::fromStdString(name)))
            pages->setTabVisible(pages->indexOf(page), shown);
    if (!pages->isTabVisible(before))
        if (auto* question = pages->findChild<QWidget*>("QuestionTab")) pages->setCurrentWidget(question);
}

void TMainForm::setAdvancedOptionsVisible(bool value) {
    advancedOptions = value;
    showNamedControls(this, advanced::mainWindowControls(), value);
    questionList->setAdvancedOptionsVisible(value);
    if (!propertyWindow) return;
    showNamedControls(propertyWindow, advanced::inspectorControls(), value);
    if (auto* caption = propertyWindow->findChild<QLabel*>("PictureNormalLabel"))
        caption->setText(platform::fromCp1252(uiText(advanced::pictureFileCaption(value))));
    // While a question is tried only its results show: the pages come back
    // as the options say when it is edited again.
    const TMDIChild* active = ActiveMDIChild();
    if (active && active->playMode == 1) return;
    showAdvancedTabs(propertyWindow->Pages, value);
    // Whichever page was in front, the question's own page comes to the front.
    propertyWindow->Pages->setCurrentIndex(TInspector::questionPage);
}
