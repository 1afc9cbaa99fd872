#pragma once

#include "core/definition/reader/ini_file_job.h"

#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

/// Loads a table on a thread of its own while the caller loads others. The table is a copy of its own and
/// the reasons for its failures are kept, so that nothing of it shows before it is taken, and nothing at all
/// when it never is. What the loader reads must stay unchanged until then.
template <typename Table>
class LoadedAside {
public:
    explicit LoadedAside(std::function<bool(Table&)> load)
        : m_thread([this, load = std::move(load)] {
              const FailureReasonsKept kept(m_reasons);
              try {
                  m_loaded = load(m_table);
              } catch (...) {
                  m_failure = std::current_exception();
              }
          })
    {}

    /// Waits for the table and gives out the reasons for its failures; then `table` is the loaded one.
    /// Returns what the loader returned.
    bool take(Table& table)
    {
        m_thread.join();
        giveOutFailureReasons(m_reasons);
        if (m_failure)
            std::rethrow_exception(m_failure);
        table = std::move(m_table);
        return m_loaded;
    }

private:
    Table m_table;
    bool m_loaded = false;
    std::vector<std::string> m_reasons;
    std::exception_ptr m_failure;
    std::jthread m_thread; ///< Last, so that it starts after the others are made and ends before they go.
};
