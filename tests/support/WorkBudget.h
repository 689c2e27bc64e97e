#pragma once
// A count of one step of work a test bounds, kept by a stand-in the test
// hands the code (a context that counts what is drawn, an entity that counts
// the times it is visited). Past its bound the step throws, so a walk of a
// higher order or a loop that never ends fails at the bound, at once and on
// any machine, instead of running until the test's time is up.

#include <cstddef>
#include <stdexcept>
#include <string>

class WorkBudget {
public:
    class Overspent : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // what names the step, as in "lines drawn".
    WorkBudget(std::size_t bound, std::string what) : m_bound(bound), m_what(std::move(what)) {}

    void Spend() {
        if (++m_spent > m_bound)
            throw Overspent("more than " + std::to_string(m_bound) + " " + m_what);
    }
    std::size_t Spent() const { return m_spent; }

private:
    std::size_t m_bound;
    std::string m_what;
    std::size_t m_spent = 0;
};
