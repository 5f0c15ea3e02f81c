// Gives the main window its list inspector.
#pragma once

class TMainForm;
class TTest;

// Makes the list inspector, one of the main window's language windows, and
// the question-list service the main window and the question windows use.
TTest* installListInspector(TMainForm& form);
