#pragma once

#include <initializer_list>
#include <iterator>
#include <random>

/// Chance for seeded tests: one seed gives the same throws with every standard library.
class Dice {
public:
    explicit Dice(unsigned seed) : m_random(seed) {}

    /// From 0 to `count` - 1; 0 when there is nothing to choose from.
    int below(long long count) { return count > 0 ? static_cast<int>(m_random() % count) : 0; }
    int between(int lowest, int highest) { return lowest + below(highest - lowest + 1LL); }
    bool oneIn(int count) { return below(count) == 0; }

    /// The list must not be empty.
    auto pick(const auto& list) { return *std::next(std::begin(list), below(std::ssize(list))); }
    template <class Item>
    Item pick(std::initializer_list<Item> list)
    {
        return list.begin()[below(std::ssize(list))];
    }

    /// An item of a table whose items carry a `weight`, each as likely as its weight against the sum of all.
    /// The table must hold some weight.
    const auto& pickWeighted(const auto& table)
    {
        long long total = 0;
        for (const auto& item : table)
            total += item.weight;
        long long lot = below(total);
        for (const auto& item : table) {
            if (lot < item.weight)
                return item;
            lot -= item.weight;
        }
        return *std::begin(table);
    }

private:
    std::mt19937 m_random;
};
