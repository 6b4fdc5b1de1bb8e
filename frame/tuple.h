/*
 * Holds two values in public fields; arguments are taken by value and moved in, which spares a
 * copy.
 */
#pragma once

#include <utility>

// A pair of values.
template <typename T, typename U>
class Tuple {
public:
    Tuple(T item1, U item2) : Item1(std::move(item1)), Item2(std::move(item2)) {}

    T Item1;
    U Item2;

    static Tuple<T, U> Create(T item1, U item2) { return Tuple<T, U>(std::move(item1), std::move(item2)); }
};
