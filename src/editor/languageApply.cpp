#include "editor/languageApply.h"

#include <QStringList>

int languageWindowRank(const QString& windowName) {
    // A name used on two windows reaches the first of them in this order.
    static const QStringList order = {"Inspector", "Test", "OKBottomDlg", "TemplateDialog",
                                      "AboutBox", "History", "RuleEditor", "OutputOptions", "Progress"};
    return static_cast<int>(order.indexOf(windowName));
}
