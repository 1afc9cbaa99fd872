#pragma once

#include "core/definition/reader/ini_file_job.h"

#include <QString>

#include <thread>

/// Reads and parses one definition file into the reader's cache on a thread of its own, so that the load
/// that asks for it later finds it parsed, or waits only for the rest of the parse. Silent: a file that is
/// missing or damaged is kept the way the reader keeps it, and the load reports it as it always did. When
/// memory runs out, the load reads the file itself and reports that. Waits for the thread as it goes.
class ReadAhead {
public:
    explicit ReadAhead(const QString& fileName)
        : m_thread([fileName] {
              try {
                  const CIniFileJob job(fileName);
              } catch (...) {
              }
          })
    {}

private:
    std::jthread m_thread;
};
