// Pictures of the property window: each page loaded with values that
// stretch it and a few states worth a look besides, the pages of an answer
// field, a button, a drag item and a feedback box selected, and both pages of
// the button image chooser.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

#include "../support/EditorFixture.h"
#include "../support/InspectorPageCases.h"
#include "editor/inspect.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvfield.h"
#include "shared/Mvutils.h"
#include "shotsFolder.h"

namespace {

class PropertyWindowShots : public EditorFixture {
protected:
    static void save(QWidget* window, const QString& name) {
        ASSERT_TRUE(window->grab().save(QDir(shotsFolder()).filePath(name)));
    }
    // The newest button of the question window.
    mvButton* newestButton() const {
        mvButton* last = nullptr;
        for (mvButton* button : w->buttonSlots)
            if (button) last = button;
        return last;
    }
    // The property window's button opens the chooser, pictured as it shows.
    void shootChooser(const QString& name) {
        dialogs.whileShown.push_back([name](QDialog* form) {
            form->adjustSize();
            save(form, name);
        });
        Inspector->findChild<QToolButton*>("ButtonCustomImages")->click();
    }
};

TEST_F(PropertyWindowShots, EveryPage) {
    for (const PageCase& c : pageCases) {
        showCase(c);
        save(Inspector, QString("page-%1.png").arg(c.tab));
    }
    // Range answers, a true or false button, cleared pages and the shrunk window.
    Inspector->setPlayMode(false);
    Inspector->showPage('f');
    Inspector->loadPage('f', "<editRestriction>1</editRestriction><useRange>1</useRange>");
    save(Inspector, "extra-F-range.png");
    Inspector->showPage('b');
    Inspector->loadPage('b', "<buttonType>1</buttonType>");
    save(Inspector, "extra-B-tf.png");
    Inspector->clearPage('b');
    save(Inspector, "extra-B-cleared.png");
    Inspector->showPage('y');
    Inspector->clearPage('y');
    Inspector->Pages->setCurrentIndex(TInspector::feedbackPage);
    save(Inspector, "extra-FB-cleared.png");
    Inspector->Shrink1Click();
    QApplication::processEvents();
    save(Inspector, "extra-shrunk.png");
    Inspector->Grow1Click();
}

TEST_F(PropertyWindowShots, AnObjectOfEachKindSelected) {
    Inspector->windowCommands = {};
    const auto shoot = [&](mvEditable* object, const char* name) {
        ASSERT_NE(object, nullptr) << name;
        if (!object->selected) object->setSelected(true);
        QApplication::processEvents();
        save(Inspector, QString("selected-%1.png").arg(name));
        object->setSelected(false);
        delete object;
    };
    const int step = w->historyPosition;
    shoot(mvField::createNew(*w, w->surface(), 0, step, 1), "F");
    shoot(mvButton::createNew(*w, w->surface(), 0, step, 1), "B");
    mvDrag* drag = mvDrag::createNew(*w, w->surface(), 0, step, 1);
    ASSERT_NE(drag, nullptr);
    drag->setSelected(true);
    drag->selectTarget(0);
    drag->selectTarget(1);
    Inspector->loadPage('d', drag->markup);
    shoot(drag, "D");
    mvFeedback* box = mvFeedback::createNew(*w, w->surface(), 0, step);
    ASSERT_NE(box, nullptr);
    box->setSelected(true);
    Inspector->showFeedbackList({{box->id(), getTagText(box->markup, "FeedbackName"), true}, {"x", "Hidden box", false}}, 0);
    shoot(box, "FB");
}

// A new button is selected alone, its page shown in the property window.
TEST_F(PropertyWindowShots, ButtonImageChooser) {
    w->CreateNewButton();
    w->changeSetting("buttonType", "1");
    w->changeSettingPath("tf3", "/pictures/false over.gif");
    Inspector->loadPage('b', newestButton()->markup);
    shootChooser("chooser-truefalse.png");
    w->CreateNewButton();
    Inspector->loadPage('b', newestButton()->markup);
    shootChooser("chooser-select.png");
}

}  // namespace
