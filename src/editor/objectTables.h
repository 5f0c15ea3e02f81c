// The window's object tables: one fixed array of slots per kind, each slot
// an object or null. Helpers to walk them in a broadcast's order of kinds,
// to find a free slot and to free what the window owns, and the shared
// steps of making an object.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>

#include "ChildWin.h"
#include "objects/Mvfeedback.h"
#include "shared/Mvutils.h"

// The lowest free slot of a table, or -1 when it is full.
template <class T, size_t N>
int firstFreeSlot(const std::array<T*, N>& table) {
    for (size_t i = 0; i < N; ++i)
        if (!table[i]) return static_cast<int>(i);
    return -1;
}

// Calls f on every object of a table in slot order. Each slot is read
// afresh, because recording a step on the way may free objects.
template <class T, size_t N, class F>
void eachObject(std::array<T*, N>& table, F f) {
    for (size_t i = 0; i < N; ++i)
        if (T* object = table[i]) f(object);
}

// Calls f on every object of the tables, table after table in the order
// given (each broadcast has its own order of kinds).
template <class F, class... Tables>
void eachOf(F&& f, Tables&... tables) {
    (eachObject(tables, f), ...);
}

template <class T, size_t N, class F>
bool anyObject(const std::array<T*, N>& table, F f) {
    for (const T* object : table)
        if (object && f(object)) return true;
    return false;
}

template <class F, class... Tables>
bool anyOf(F&& f, const Tables&... tables) {
    return (anyObject(tables, f) || ...);
}

template <class T, size_t N>
void freeObject(std::array<T*, N>& table, size_t i) {
    table[i]->destroyControls();
    delete table[i];
    table[i] = nullptr;
}

template <class T, size_t N>
void freeAll(std::array<T*, N>& table) {
    for (size_t i = 0; i < N; ++i)
        if (table[i]) freeObject(table, i);
}

class mvText;
class mvPicture;
class mvShape;
class mvVideo;

// The kinds an author may place inside a feedback box.
template <class Kind>
inline constexpr bool mayLieInFeedback = std::is_same_v<Kind, mvText> || std::is_same_v<Kind, mvPicture> ||
                                         std::is_same_v<Kind, mvShape> || std::is_same_v<Kind, mvVideo>;

template <class Kind, size_t N>
Kind* TMDIChild::newObjectCommand(std::array<Kind*, N>& table, int label) {
    // The box is looked for before the step: recording may rebuild nothing,
    // but the new object deselects it below.
    mvFeedback* box = nullptr;
    if constexpr (mayLieInFeedback<Kind>) box = selectedShownFeedback();
    recordCommandStep(label);
    Kind* made = nullptr;
    const int slot = firstFreeSlot(table);
    if (slot >= 0) {
        // Texts, pictures, shapes and videos go into a selected, shown
        // feedback box when there is one; otherwise, and every other kind,
        // on the page.
        QWidget* parent = box && box->panel ? static_cast<QWidget*>(box->panel) : this;
        if constexpr (requires { Kind::createNew(*this, parent, playMode, historyPosition, 1); })
            made = Kind::createNew(*this, parent, playMode, historyPosition, slot + 1);
        else
            made = Kind::createNew(*this, parent, playMode, historyPosition);
        if (parent != this) made->markup = setTag(made->markup, "feedback", box->id());
        table[static_cast<size_t>(slot)] = made;
        deselectAll();
        made->setSelected(true);
    }
    // Also with a full table: the command still counts as a selection change.
    enableSelectionCommands(true);
    return made;
}

template <class Kind, size_t N>
void TMDIChild::buildFromMarkup(std::array<Kind*, N>& table, const std::string& markup, bool selected,
                                size_t minimum) {
    if (markup.size() < minimum) return;
    const int slot = firstFreeSlot(table);
    if (slot < 0) return;
    table[static_cast<size_t>(slot)] = new Kind(*this, this, playMode, historyPosition, markup, selected);
}

