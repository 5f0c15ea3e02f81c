// What a question window asks of the History window: its rows shown, the
// row of a step selected, and the rows emptied. The History window
// implements it.
#pragma once

class TMDIChild;

class HistoryRows {
public:
    virtual ~HistoryRows() = default;
    virtual void showRows(const TMDIChild& window) = 0;
    virtual void HistoryPosition(int n) = 0;
    virtual void clearRows() = 0;
};
