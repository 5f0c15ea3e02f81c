// Gives the editor its list inspector.
#pragma once

class OrganiserHost;
class TTest;

// Makes the list inspector with its results rules window, one of the editor's
// tool windows, and hands it to the editor as its question-list service.
TTest* installListInspector(OrganiserHost& editor);
