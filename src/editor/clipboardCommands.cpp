// The editor's clipboard: copying, cutting, pasting and duplicating blocks of objects.
#include "ChildWin.h"

void TMDIChild::CopyClick() {}
void TMDIChild::CutClick() {}
void TMDIChild::PasteClick() {}
void TMDIChild::DuplicateClick() {}
void TMDIChild::SelectAllClick() {}
std::string TMDIChild::selectionMarkup() const { return {}; }
void TMDIChild::insertObjectsFromMarkup(const std::string&, bool, bool) {}
