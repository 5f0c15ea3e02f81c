// The limit on answers chosen at once while a question is tried. Answer
// buttons and drag items that are chosen (or placed) queue up, the newest at
// place 0; with a limit of n, choosing one more than n pushes out the one
// chosen longest ago, which the caller then resets.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

inline constexpr int selectionQueueSize = 60;

template <class T>
using SelectionQueue = std::array<T*, selectionQueueSize>;

// Puts `object` first in the queue under a limit of `limit` places. Returns
// the object that no longer fits and must be reset, or null. A limit below 1
// means no limit: the queue is not touched. A limit above the queue's size
// counts as its size. An object already queued moves to the front and
// nothing is pushed out.
template <class T>
T* queueSelection(SelectionQueue<T>& queue, T* object, int limit) {
    if (limit < 1) return nullptr;
    const auto n = static_cast<std::size_t>(std::min(limit, selectionQueueSize));
    for (std::size_t i = 0; i < n; ++i)
        if (queue[i] == object) queue[i] = nullptr;
    // The queued objects of the first n places, in place order, gaps closed.
    std::array<T*, selectionQueueSize> kept{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (queue[i]) kept[count++] = queue[i];
    T* pushedOut = count == n ? kept[n - 1] : nullptr;
    queue[0] = object;
    for (std::size_t i = 1; i < n; ++i) queue[i] = kept[i - 1];
    return pushedOut;
}

// Takes the object out of every place; the others stay where they are.
template <class T>
void unqueueSelection(SelectionQueue<T>& queue, const T* object) {
    for (T*& place : queue)
        if (place == object) place = nullptr;
}
