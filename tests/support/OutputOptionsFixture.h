// The results rules editor on a list inspector of the test's own, which
// holds two lists: the first with three rules, the second with none.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "OrganiserFixture.h"
#include "organiser/outputOptions.h"
#include "organiser/outputOptionsHost.h"
#include "platform/Texts.h"

// The list inspector as the rules editor sees it.
class FakeListInspector : public OutputOptionsHost {
public:
    int current = 0;
    std::vector<std::string> markups;
    std::vector<std::vector<std::string>> categories;
    std::vector<int> changes;
    bool isBusy = false;

    int currentSlot() const override { return current; }
    std::string& listMarkup(int slot) override { return markups.at(static_cast<size_t>(slot)); }
    std::vector<std::string> listCategories(int slot) const override {
        return categories.at(static_cast<size_t>(slot));
    }
    void countChange(int slot) override { ++changes.at(static_cast<size_t>(slot)); }
    bool busy() const override { return isBusy; }
};

// One results rule as a list stores it.
inline std::string rule(const std::string& enabled, const std::string& type, const std::string& cat,
                        const std::string& comp, const std::string& score, const std::string& text) {
    return "<dRule><oEnabled>" + enabled + "</oEnabled><oType>" + type + "</oType><oCat>" + cat +
           "</oCat><oComp>" + comp + "</oComp><oScore>" + score + "</oScore><oText>" + text + "</oText></dRule>";
}

// A list's markup with these rules.
inline std::string listWith(const std::string& rules) {
    return "<TestName>Maths</TestName><ShowScore>1</ShowScore><ShowPercentage>0</ShowPercentage><displayRules>" +
           rules + "</displayRules>";
}

inline const std::string threeRules = rule("1", "1", "Algebra", "<", "40", "first") +
                                      rule("0", "0", "All categories", ">", "7", "second") +
                                      rule("1", "0", "Geometry", "=", "3", "third");

class OutputOptionsTest : public OrganiserFixture {
protected:
    void SetUp() override {
        OrganiserFixture::SetUp();
        host.markups = {listWith(threeRules), listWith("0")};
        host.categories = {{"Algebra", "", "Geometry", "Q&A"}, {}};
        host.changes = {0, 0};
        rules = std::make_unique<TOutputOptions>(host, editor, form.get());
        rules->show();
        rules->loadRules(host.markups[0]);
    }
    void TearDown() override {
        rules.reset();
    }

    std::string cell(int row, int column) const {
        return platform::toCp1252(rules->Output->item(row, column)->text());
    }
    // A click on a cell as the author makes it; a menu it opens is left to
    // the test, which chooses an item or nothing.
    void click(int row, int column) {
        const QRect r = rules->Output->visualRect(rules->Output->model()->index(row, column));
        QTest::mouseClick(rules->Output->viewport(), Qt::LeftButton, {}, r.center());
    }
    void closeMenus() {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
    void choose(int row, int column, QAction* item) {
        click(row, column);
        closeMenus();
        item->trigger();
    }
    QLineEdit* openEditor() const {
        return qobject_cast<QLineEdit*>(rules->Output->indexWidget(rules->Output->currentIndex()));
    }
    std::string saved() { return rules->rulesMarkup(host.current); }

    FakeListInspector host;
    std::unique_ptr<TOutputOptions> rules;
};
